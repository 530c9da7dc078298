#pragma once

#include "core/db/ComandoSQL.h"
#include "core/db/ControleTransacao.h"
#include "core/db/TConexao.h"
#include "pcasp/IPCASP.h"
#include "platform/data/DataSet.h"
#include "core/db/ConsultaSQL.h"
#include "sagres_files/run/DestinoArquivos.h"
#include "sagres_files/run/ResultadoExecucao.h"
#include "sagres_files/run/TTela.h"
#include "sagres_files/run/ValoresExecucao.h"

#include <QHash>
#include <QVariant>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace fb {
class Connection;
class Transaction;
}

// The run values keep one flag per file box.
static_assert(std::tuple_size_v<decltype(ValoresExecucao::caixas)> == TTela::quantidadeArquivos);

/// The data module of the SAGRES file generation: the screen's rules, the
/// generation run (`_Gerar`) and what every writer shares (the skeleton, the
/// status list, the error log, the progress bars and the cancel test). It
/// reads and drives its screen only through `Tela` and the command words, so
/// the same run works under the form, under the headless runner and in
/// tests. It uses the database module `dm`, which must outlive it. A run
/// reads and writes on a connection of its own, opened as `dm->Conexao` is
/// and closed when the run ends: a read it leaves to a busy server never
/// holds the screen, the next run or the numbering lock, which the run keeps
/// on the database module's connection.
class TDM_GeraArquivoTXT {
public:
    /// A file's lines and bytes as its writer counted them.
    struct ContagemArquivo {
        qint64 linhas = 0;
        qint64 bytes = 0;
    };
    /// A writer of one file kind; throws on failure (the run ends).
    using Escritor = std::function<void(TDM_GeraArquivoTXT &)>;
    /// Starts a program with its arguments without a shell; true when it started.
    using Lancador = std::function<bool(const QString &programa, const QStringList &argumentos)>;

    /// The writer of each box; a kind without one is passed over.
    using TabelaEscritores = std::array<Escritor, TTela::quantidadeArquivos>;

    /// Creates the module over the screen's controls and the program's
    /// writers (DataModuleCreate): opens the entity row and builds the
    /// chart-of-accounts service.
    TDM_GeraArquivoTXT(const TTela &tela, TabelaEscritores escritores);
    ~TDM_GeraArquivoTXT();
    TDM_GeraArquivoTXT(const TDM_GeraArquivoTXT &) = delete;
    TDM_GeraArquivoTXT &operator=(const TDM_GeraArquivoTXT &) = delete;

    TTela Tela;
    /// The values of the current run (kept between runs).
    ValoresExecucao Valores;
    /// The rejected rows of the run: SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO, CORRIGIR.
    data::DataSet cdsXML_Erros;
    std::shared_ptr<IPCASP> PCASP_OBJ;
    TabelaEscritores Escritores;
    /// How the editor is started for a listed file (ExecutaComando unless replaced).
    Lancador Executa;
    /// What a writer keeps for the rest of the run (the journal numbering's
    /// lock, the journal's lines without an entity), by name; let go by the
    /// run's closing steps.
    QHash<QString, std::shared_ptr<void>> ReservasExecucao;
    /// Told how long each writer took (the headless runner prints it); may be empty.
    std::function<void(int caixa, std::chrono::nanoseconds duracao)> AposEscritor;
    /// Whether a run keeps its output folder and managing unit in
    /// "TCEPBPARAM.INI" for the screen's next opening. The headless runner
    /// turns it off: a run from the console leaves the screen's settings alone.
    bool SalvaParametrosTela = true;
    /// Where the run's files and settings go (the system's disk unless replaced).
    DestinoArquivos Destino;

    // --- screen operations ------------------------------------------------
    void _Show();
    void _CboMesChange(const QString &MesCompleto);
    void _ChDiario(const QString &DataCompleta);
    /// The date edit changed: in daily mode the period is that day.
    void _DataChange(const QString &DataCompleta);
    /// 1 ticks every file box, 2 unticks them, 0 returns how many are ticked.
    int _CHECKBOX(int OP);
    /// "AGUARDE", "VERIFICA", "LIBERA_A", "LIBERA_V", "AGUARDE_SALVANDO".
    void _Create(const QString &OP);
    void _EmpresaExit(const QString &Empresa);
    void _Procurar_Entidade();
    void _Marcar_todos();
    void _Imprimir();
    void _SalvarParametros();
    /// The "Cancelar" button: the run stops after the file in progress, or
    /// drops that file when it has not ended a moment after the click, so
    /// that the run ends within two seconds of it.
    void _Cancelar();
    /// The program is asked to end (a termination signal): the run stops as
    /// by "Cancelar", but at once, dropping the file in progress, and the
    /// period is not marked as sent.
    void Interrompe();
    /// Whether the current or last run was interrupted.
    bool Interrompida() const { return m_interrompida; }
    /// A double click on the status list: opens the selected file in the
    /// editor, or says why it cannot.
    void _AbrirArquivo();
    /// Takes what the screen shows into the run values, once, when a run
    /// starts: the codes, the folder, the mode and the boxes (the period was
    /// taken as it was chosen, and is kept while the run lasts).
    void LerParametrosTela();
    static int UltimoDiaDoMes(int mes, int ano);

    // --- the run --------------------------------------------------------------
    /// The "Gerar Arquivos" button. Refusals are shown and end the run;
    /// database and file errors end it too and are thrown on to the caller.
    void _Gerar();
    /// Whether a run is under way (the screen must not close meanwhile).
    bool EmExecucao() const { return m_executando; }
    /// How the last run ended.
    ResultadoExecucao Resultado() const { return m_resultado; }
    /// What became of the last run's marks.
    MarcasEnvio Marcas() const { return m_marcas; }
    /// What a run says when its marks' commit went unanswered (MarcasEnvio::Incertas).
    static QString AvisoMarcasIncertas();

    // --- what every writer uses ---------------------------------------------
    /// The path of a file of this run: the output folder, the run's prefix, the name.
    QString caminhoArquivo(const QString &nomeBase) const;
    /// Adds ("2") or completes ("0" rejected, "1" written, "3" no rows,
    /// "4" not generated, "5" failed: its writer ended with an error, "6"
    /// interrupted by a termination signal or cut short by "Cancelar"; no
    /// file was left in those three) the status row of a file.
    /// `contagem`: the file's lines and size as its writer counted them, which
    /// a rejected file ("0"), never put in place, is listed with; when not
    /// given they are read from the file.
    void AtualizarStatusArquivo(const QString &nome, const QString &status,
                                std::optional<ContagemArquivo> contagem = std::nullopt);
    /// Logs a rejected row once per TIPO and ID; sets the error flag.
    void RegistrarErro(int SEQ, const QString &TIPO, const QString &ID, const QString &ERRO, const QString &SOLUCAO);
    /// The 6-character managing-unit code of an entity's records.
    QString CodigoUnidadeGestora(std::int64_t empresa);
    /// The empenho number normalised by the entity's format ("D", "M", "P").
    static QString FormatarNumeroEmpenho(const QString &numero, const QString &formato);
    /// Lines of a text file (a last line without a line end counts).
    static int ContarLinhas(const QString &caminho);
    /// Throws the silent abort when the user asked to cancel.
    void VerificarCancelamento();
    /// What the run does while it waits for the database's rows (handed to
    /// fb::ReadAhead): the screen is repainted and its buttons are heard; the
    /// wait stops as VerificarInterrupcao says. A server busy with a long
    /// sort is then left to finish it on its own and one that has stopped
    /// answering is given up: neither holds the run.
    std::function<void()> EsperaBanco();
    /// Throws the silent abort when the run must stop before the file in
    /// progress ends: at once when the program is asked to end (a
    /// termination signal), and when "Cancelar" was pressed a moment ago and
    /// the file has not ended since. Called between the steps of a long file
    /// (rows, the numbering's batches), it lets the screen handle its events
    /// now and then, so that the click is heard there.
    void VerificarInterrupcao();
    /// "INICIAL", "INCREMENTA" or "FINAL" (every row is in) on the per-file bar.
    void ProgressoArquivo(const QString &OP);
    /// "INCREMENTA" on the whole-run bar.
    void ProgressoGeral(const QString &OP);
    /// Sets a bar: `incrementa` adds one part; otherwise `partes` (-1: full)
    /// and `total` are applied unless -99.
    void AjustarBarra(BarraTela *barra, int partes, bool incrementa, int total);
    void AtualizarTela();
    /// The module's copy of the shared-transaction routine: "BEGIN", "COMMIT", "ROLLBACK".
    void Transacao(const QString &palavra);

    /// The connection the module reads on, and its open transaction (null
    /// when none): during a run the run's own, otherwise the database
    /// module's.
    fb::Connection &Conexao();
    fb::Transaction *TransacaoAtiva();
    /// The database module's connection, for what a run keeps until its end
    /// (the numbering lock): released at once whatever the run's own
    /// connection still waits for.
    fb::Connection &ConexaoPrograma();

    // --- command words ---------------------------------------------------------
    QVariant ComandoControle(const QString &Comando, ControleTela *controle, const QVariant &valor = {});
    QVariant ComandoCheck(const QString &Comando, CheckTela *controle, const QVariant &valor = {});
    QVariant ComandoCombo(const QString &Comando, ComboTela *controle, const QVariant &valor = {});
    QVariant ComandoData(const QString &Comando, ControleTela *controle, const QVariant &valor = {});
    QVariant ComandoGrade(const QString &Comando, GradeTela *controle, const QVariant &valor = {});
    QVariant ComandoEdit(const QString &Comando, ControleTela *controle, const QVariant &valor = {});
    QVariant ComandoPainel(const QString &Comando, ControleTela *controle, const QVariant &valor = {});
    QVariant ComandoRotulo(const QString &Comando, ControleTela *controle, const QVariant &valor = {});
    QVariant ComandoLista(const QString &Comando, ListaTela *controle, const QVariant &valor = {});
    QVariant ComandoMemo(const QString &Comando, MemoTela *controle, const QVariant &valor = {});
    QVariant ComandoDivisor(const QString &Comando, DivisorTela *controle, const QVariant &valor = {});

    /// The error grid's column file: the executable's folder, its name in
    /// upper case, "_", the grid's name, ".GRD".
    QString ArquivoColunas();
    /// Where "LOG_ERROS.XML" of the current run is written.
    const QString &CaminhoLogErros() const { return m_caminhoLog; }

    /// The memo of the consistency-check window while it exists ("VERIFICA").
    struct {
        MemoTela *Memo1 = nullptr;
    } Verifica;

private:
    /// The screen chose a period: the run values take it unless a run is under way.
    void escolhePeriodo(const QString &inicio, const QString &fim);

    void DataModuleCreate();
    void montaErros();
    void recriaLogErros();
    void salvaLogErros();
    void moveDivisorErros();
    void aplicaMarcas(const std::vector<int> &caixas);
    void avisaRelacionamento(const QString &texto);
    /// A double click on a row whose file was not written: says so, and why.
    void avisaArquivoNaoGravado(const ListaTela &lista, int linha);
    /// Says what the user asked for cannot be done: in a box, or during a
    /// run in the status bar, on one line (the run goes on meanwhile).
    void avisa(const QString &texto);

    /// The run itself (`_Gerar` gives the focus to a refused input after it).
    void executaGeracao();
    bool preparaExecucao();
    bool iniciaExecucao();
    bool verificaBase();
    bool preparaValores();
    /// Runs the consistency checks and shows their window when they report.
    void verificaConsistencia();
    void executaEscritores();
    /// A ticked kind without a writer: listed as not generated, with its reason in the error log.
    void listaNaoGerado(int caixa);
    /// The marks of a monthly run, in one transaction.
    void MarcarEnvio();
    void aplicaMarcasEnvio();
    /// Whether the run must stop at once: Interrompe() was called or a
    /// termination signal arrived during the run.
    bool interrupcaoPedida();
    /// Whether "Cancelar" was pressed long enough ago that the file in
    /// progress is not waited for any more.
    bool cancelamentoVencido();
    /// What the status row of a file left without one says ("4" to "6").
    QString motivoSemArquivo(const QString &status);
    /// Lets go what the run holds in the database as soon as its writing
    /// ends, before any box waits for a click: the numbering lock and the
    /// run's own connection.
    void liberaExecucao();
    void passosFinais();
    bool recusa(const QString &mensagem, ControleTela *foco = nullptr);

    std::optional<fb::Value> consultaValor(const ConsultaSQL &consulta);

    /// The run's own connection, opened by its first statement and closed
    /// as the run ends; its transaction handle.
    TConexao m_conexaoExecucao;
    ControleTransacao m_transacaoExecucao;
    ComandoSQL Qr;
    /// The input a refused run gives the focus to, once the screen's inputs are free again.
    ControleTela *m_focoRecusa = nullptr;
    /// CODAUDESP by EMPRESA, read once while the module lives.
    std::optional<QHash<std::int64_t, QString>> m_cdsGESTORA;
    /// TIPO and ID of the logged errors, upper-cased.
    std::set<QString> m_chavesErro;
    /// PNLERRO of section TCEPB, read at the start of each run.
    QString m_divisorErros;
    QString m_caminhoLog;
    int m_linhaStatus = -1;
    bool m_executando = false;
    bool m_interrompida = false;
    /// When "Cancelar" was first heard in the current run.
    std::optional<std::chrono::steady_clock::time_point> m_canceladoEm;
    /// When the screen last handled its events during the run.
    std::chrono::steady_clock::time_point m_ultimasMensagens;
    ResultadoExecucao m_resultado = ResultadoExecucao::NaoExecutada;
    MarcasEnvio m_marcas = MarcasEnvio::Nenhuma;
    /// The per-file bar's count, shown in steps so that a long file does not
    /// spend its time repainting.
    int m_feitosArquivo = 0;
};
