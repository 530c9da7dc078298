#pragma once

#include "sagres_files/run/ControleMemoria.h"
#include "sagres_files/run/JanelaMemoria.h"

#include <memory>
#include <vector>

class TDM_GeraArquivoTXT;

/// A generation screen without widgets: every control of TTela kept in
/// memory, with the month list filled and the page shown ("Gerar" or
/// "Selecionar") and the control with the focus remembered. `liga` makes its
/// buttons do what the form's do. The headless runner drives a run through
/// it; tests read from it what the data module showed.
class TelaMemoria {
public:
    TelaMemoria();
    TelaMemoria(const TelaMemoria &) = delete;
    TelaMemoria &operator=(const TelaMemoria &) = delete;

    /// The record to build the data module with.
    TTela tela();
    /// Wires the buttons to the data module's operations, as the form does.
    void liga(TDM_GeraArquivoTXT &modulo);

    /// The name of the control that last took the focus.
    QString foco;
    /// The page shown: "Gerar" or "Selecionar".
    QString aba = QStringLiteral("Gerar");

private:
    std::function<void(const QString &)> m_focaliza;

public:
    ControleMemoria cboMesSAGRES, checkdiario, data, edempresa, btnentidade, lblnome, edunidade, edcaminho,
        chconsolidado, chvalidar, btnselecionaarq, lblstatus, DBGridLog, btngeraarq, btnvisualizar, bitparar,
        btnMarcar, BtnDesmarcar, RzSplitter1, BtnFecharSelecao, pTitulo, lststatus, gparte, gtodos;
    std::vector<std::unique_ptr<ControleMemoria>> ch;
    JanelaMemoria janela;

    /// The numbers (0 to 42) of the ticked file boxes.
    std::vector<int> marcadas() const;
    /// Ticks exactly the given boxes.
    void marca(const std::vector<int> &caixas);
};
