#pragma once

#include "sagres_files/run/TTela.h"
#include "platform/report/Document.h"

#include <QStringList>
#include <functional>
#include <optional>

/// The screen-level services of a generation screen kept in memory (the
/// headless runner, the tests): it counts repaints and message pumps, keeps
/// the wait window's caption and the check window's lines, answers the entity
/// search from `empresaEscolhida` and keeps the last previewed report.
class JanelaMemoria final : public JanelaTela {
public:
    void atualiza() override { ++repinturas; }
    void processaMensagens() override;
    void mostraAguarde(const QString &texto) override;
    void liberaAguarde() override { aguarde.reset(); }
    MemoTela *criaVerifica() override;
    void liberaVerifica() override { verificaCriada = false; }
    void mostraVerifica() override { ++verificaMostrada; }
    std::optional<EmpresaEscolhida> pesquisaEmpresa() override;
    void visualiza(const report::Document &documento) override { relatorio = documento; }
    void execucaoEmAndamento(bool emAndamento) override { emExecucao = emAndamento; }
    void avisaDuranteExecucao(const QString &texto) override { avisos.append(texto); }

    /// Runs at each message pump: what the user does meanwhile (a test
    /// presses "Cancelar" here).
    std::function<void()> aoProcessarMensagens;
    /// Runs when the wait window shows, with its caption (a test acts here
    /// while the numbering saves a batch).
    std::function<void(const QString &)> aoMostrarAguarde;
    int repinturas = 0;
    int bombeamentos = 0;
    std::optional<QString> aguarde;   ///< the wait window's caption while shown
    QStringList aguardesMostrados;    ///< every caption shown
    bool verificaCriada = false;
    QStringList linhasVerifica;
    int verificaMostrada = 0; ///< how often the check window was shown
    std::optional<EmpresaEscolhida> empresaEscolhida; ///< the search's answer
    int pesquisas = 0;
    std::optional<report::Document> relatorio;
    bool emExecucao = false; ///< whether the inputs are locked for a run
    QStringList avisos;      ///< what was said during runs, in order

private:
    class Memo final : public MemoTela {
    public:
        explicit Memo(QStringList &linhas) : m_linhas(linhas) {}
        void adiciona(const QString &linha) override { m_linhas.append(linha); }
        void limpa() override { m_linhas.clear(); }

    private:
        QStringList &m_linhas;
    };
    Memo m_memo{linhasVerifica};
    bool m_processando = false;
};
