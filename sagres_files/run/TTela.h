#pragma once

#include <QString>
#include <array>
#include <optional>

namespace report {
struct Document;
}

// The generation screen as its data module sees it: a record of references to
// the form's controls (`TTela`), each behind a small interface, so that the
// data module drives the screen without knowing its widgets. The form fills
// the record with adapters over its widgets; the headless runner and the tests
// fill it with controls kept in memory (TelaMemoria).

/// Any control the data module addresses: buttons, edits, labels, panels.
class ControleTela {
public:
    virtual ~ControleTela() = default;

    /// The control's component name ("DBGridLog", "Ch12" ...).
    virtual QString nome() const = 0;
    /// Caption of a button, label or panel; text of an edit or date edit.
    virtual QString texto() const = 0;
    virtual void defineTexto(const QString &texto) = 0;
    virtual bool habilitado() const = 0;
    virtual void defineHabilitado(bool habilitado) = 0;
    virtual bool visivel() const = 0;
    virtual void defineVisivel(bool visivel) = 0;
    /// Presses a button as a click would.
    virtual void clica() = 0;
    virtual void foca() = 0;
};

class CheckTela : public virtual ControleTela {
public:
    virtual bool marcado() const = 0;
    virtual void defineMarcado(bool marcado) = 0;
};

/// A drop-down list; texto() is the chosen item's text.
class ComboTela : public virtual ControleTela {
public:
    virtual void adicionaItem(const QString &item) = 0;
    virtual void limpaItens() = 0;
    /// The chosen item, -1 for none.
    virtual int indice() const = 0;
    virtual void defineIndice(int indice) = 0;
};

/// The error grid: its column layout is kept in a file of its own.
class GradeTela : public virtual ControleTela {
public:
    virtual void salvaColunas(const QString &arquivo) = 0;
    virtual void carregaColunas(const QString &arquivo) = 0;
};

/// The divider between the status list and the error grid.
class DivisorTela : public virtual ControleTela {
public:
    /// The upper pane's share of the height, 0 to 100.
    virtual int porcentagem() const = 0;
    virtual void definePorcentagem(int porcentagem) = 0;
    /// Collapses the lower pane (the hot spot closes).
    virtual void fechaPontoQuente() = 0;
};

/// The status list of the files written: one row per file, a caption and
/// four more columns, and a state image.
class ListaTela : public virtual ControleTela {
public:
    enum Coluna { Arquivo = 0, Linhas = 1, Data = 2, Tamanho = 3, Caminho = 4 };

    virtual void limpa() = 0;
    /// Adds an empty row at the end and returns its index.
    virtual int adicionaLinha() = 0;
    virtual int linhas() const = 0;
    virtual QString textoLinha(int linha, int coluna) const = 0;
    virtual void defineTextoLinha(int linha, int coluna, const QString &texto) = 0;
    virtual int estado(int linha) const = 0;
    virtual void defineEstado(int linha, int estado) = 0;
    /// The selected row, -1 for none.
    virtual int linhaSelecionada() const = 0;
    virtual void mostraLinha(int linha) = 0;
};

class BarraTela : public virtual ControleTela {
public:
    virtual int total() const = 0;
    virtual void defineTotal(int total) = 0;
    virtual int feitos() const = 0;
    virtual void defineFeitos(int feitos) = 0;
};

/// The memo of the consistency-check window.
class MemoTela {
public:
    virtual ~MemoTela() = default;
    virtual void adiciona(const QString &linha) = 0;
    virtual void limpa() = 0;
};

/// A row the entity search returns on OK.
struct EmpresaEscolhida {
    QString empresa;
    QString nome;
    QString codaudesp;
};

/// What the screen as a whole does for its data module: repaint, pump the
/// message queue, the wait and check windows, the entity search and the
/// preview of the printed errors. Each is modal where the product's was.
class JanelaTela {
public:
    virtual ~JanelaTela() = default;

    /// Repaints the screen at once.
    virtual void atualiza() = 0;
    /// Processes the pending window messages (a click on "Cancelar" among them).
    virtual void processaMensagens() = 0;
    /// Creates and shows the wait window with `texto` (empty: its own caption).
    virtual void mostraAguarde(const QString &texto) = 0;
    virtual void liberaAguarde() = 0;
    /// Creates the consistency-check window and returns its memo.
    virtual MemoTela *criaVerifica() = 0;
    virtual void liberaVerifica() = 0;
    /// Shows the check window modally with what its memo holds.
    virtual void mostraVerifica() = 0;
    /// The entity search over a backdrop; nothing unless the user chose OK.
    virtual std::optional<EmpresaEscolhida> pesquisaEmpresa() = 0;
    /// Shows the laid-out error report in the preview.
    virtual void visualiza(const report::Document &documento) = 0;
    /// A run starts (true) or has ended: meanwhile the inputs that set a run
    /// up (the period, the folder, the codes, the entity search, the boxes)
    /// take nothing, and nothing else may start on the run's connection.
    virtual void execucaoEmAndamento(bool emAndamento) = 0;
    /// Says something during a run without a box that waits for a click
    /// (the run would stand still until the click): in the status bar.
    virtual void avisaDuranteExecucao(const QString &texto) = 0;
};

/// The record of the form's controls the data module drives, in the form's
/// order. Every pointer is set by the form (or a headless screen) and stays
/// valid while the data module lives.
struct TTela {
    static constexpr int quantidadeArquivos = 43;

    ComboTela *cboMesSAGRES = nullptr;
    CheckTela *checkdiario = nullptr;
    ControleTela *data = nullptr;
    ControleTela *edempresa = nullptr;
    ControleTela *btnentidade = nullptr;
    ControleTela *lblnome = nullptr;
    ControleTela *edunidade = nullptr;
    ControleTela *edcaminho = nullptr;
    CheckTela *chconsolidado = nullptr;
    CheckTela *chvalidar = nullptr;
    ControleTela *btnselecionaarq = nullptr;
    ControleTela *lblstatus = nullptr;
    GradeTela *dbgridlog = nullptr;
    ControleTela *btngeraarq = nullptr;
    ControleTela *btnvisualizar = nullptr;
    ControleTela *bitparar = nullptr;
    ControleTela *btnMarcar = nullptr;
    ControleTela *BtnDesmarcar = nullptr;
    DivisorTela *RzSplitter1 = nullptr;
    ControleTela *BtnFecharSelecao = nullptr;
    ControleTela *pTitulo = nullptr;
    /// The file boxes Ch0 to Ch42: box k selects the k-th file kind.
    std::array<CheckTela *, quantidadeArquivos> ch{};
    ListaTela *lststatus = nullptr;
    BarraTela *gparte = nullptr;
    BarraTela *gtodos = nullptr;
    JanelaTela *janela = nullptr;
};
