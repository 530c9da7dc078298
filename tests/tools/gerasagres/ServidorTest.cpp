// The month on the product's Firebird server, as an office with several
// workstations runs it: KOVA.INI names the server, the program and the
// runner connect through it, the generation screen and the runner generate
// and mark the month; two workstations running at once both finish, and the
// journal numbering is never interleaved. A server that stops answering in
// the middle of a run holds neither a signal, nor a writer's own error, nor
// the screen's "Cancelar" for more than a moment.
#include "tests/sagres_files/support/ExecucaoEscritores.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/FuncaoLenta.h"
#include "tests/support/OrdenacaoLonga.h"
#include "tests/support/ProgramaCopiado.h"

#include "tests/sagres_files/support/EscritorTeste.h"

#include "core/db/Tdm.h"
#include "core/errors/CodigosSaida.h"
#include "core/errors/SinaisTermino.h"
#include "core/errors/TraducaoErros.h"
#include "platform/fb/Cancellation.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/ReadAhead.h"
#include "platform/fb/Transaction.h"
#include "sagres_files/run/ErroArquivo.h"
#include "sagres_files/run/TelaMemoria.h"
#include "sagres_files/screen/TfrmGeraArquivoTXT.h"
#include "sagres_files/writers/EscritoresPrograma.h"
#include "sagres_files/writers/TravaNumeracao.h"
#include "tools/gerasagres/CapturaTela.h"
#include "tools/gerasagres/ExecucaoGeracao.h"
#include "tools/gerasagres/InstalacaoAberta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>

using namespace Qt::Literals::StringLiterals;
using testsupport::InstalacaoDemo;

namespace {

/// The demo installation on a server of the test's own: the databases stay
/// where the demo puts them (the server's folder is this machine's) and every
/// workstation's KOVA.INI names them through the server.
class Servidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_usuario = qgetenv("PRAVOLT_DB_USER");
        m_senha = qgetenv("PRAVOLT_DB_PASSWORD");
        if (!servidor.isRunning())
            GTEST_SKIP() << servidor.failure().toStdString();
        qputenv("PRAVOLT_DB_USER", servidor.user().toUtf8());
        qputenv("PRAVOLT_DB_PASSWORD", servidor.password().toUtf8());
        escreveIni(inst.pastaBin());
        // The court tables the expense writers look their codes up in.
        for (const QString &tabela : {u"TCEPB_ELEMDESP_2013.XML"_s, u"TCEPB_SUBELEMDESP_2013.XML"_s}) {
            QFile::remove(inst.pastaTabdef() + tabela);
            ASSERT_TRUE(QFile::copy(testsupport::fixturePath(u"court/"_s + tabela), inst.pastaTabdef() + tabela));
        }
    }
    void TearDown() override
    {
        restaura("PRAVOLT_DB_USER", m_usuario);
        restaura("PRAVOLT_DB_PASSWORD", m_senha);
    }
    static void restaura(const char *nome, const QByteArray &valor)
    {
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    }

    /// A workstation's KOVA.INI in `pasta`: the year's databases on the server.
    void escreveIni(const QString &pasta) const
    {
        QDir().mkpath(pasta);
        const QByteArray servidorPorta = servidor.databaseString(QString()).chopped(1).toUtf8();
        testsupport::InstalacaoKova::escreve(pasta + u"KOVA.INI"_s,
                                             "[KOVA]\r\nAno=2019\r\nServidor=" + servidorPorta
                                                 + "\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=" + inst.raizBase().toUtf8()
                                                 + "\r\nDiretorio_Servidor=" + inst.raizBase().toUtf8() + "\r\n");
    }
    /// A connection to the accounting database through the server only: the
    /// server keeps its own lock files, so the file must never be opened
    /// beside it by this process's embedded engine.
    fb::Connection conecta() const
    {
        return fb::Connection(fb::ConnectionOptions()
                                  .setDatabase(servidor.databaseString(inst.pastaDados() + u"KOVA2019.FDB"_s))
                                  .setCharSet(u"NONE"_s)
                                  .setUser(servidor.user())
                                  .setPassword(servidor.password()));
    }
    fb::Value consulta(const QString &sql)
    {
        fb::Connection conexao = conecta();
        return fb::Statement::queryScalar(conexao, nullptr, sql).value_or(fb::Value());
    }

    /// March's journal and entry files share their numbers, and the month is marked.
    void esperaMarcoGeradoEMarcado();

    /// The server's DEVAGAR(T), slow and counted (criacaoFuncaoLenta).
    void criaFuncaoLenta()
    {
        fb::Connection conexao = conecta();
        for (const QString &sql : testsupport::criacaoFuncaoLenta())
            fb::Statement::executeOnce(conexao, nullptr, sql);
    }
    /// See the tests of a server that stops answering.
    void erroProprioComServidorParado(bool comSinal);

    /// Starts the runner on March of entity 1 (files `arquivos`) and waits
    /// until it has the server in a slow call.
    void iniciaMarcoAteFuncaoLenta(QProcess &processo, const QString &arquivos)
    {
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(QStringLiteral(GERASAGRES_BIN),
                       {u"--ini"_s, inst.pastaBin() + u"KOVA.INI"_s, u"--unidade"_s, u"201045"_s, u"--empresa"_s,
                        u"1"_s, u"--saida"_s, inst.saida(), u"--mes"_s, u"3"_s, u"--arquivos"_s, arquivos});
        esperaFuncaoLenta();
    }
    /// Whether the server has begun a slow call.
    bool chamouFuncaoLenta() { return consulta(u"SELECT GEN_ID(G_DEVAGAR, 0) FROM RDB$DATABASE"_s).toInt64() > 0; }
    /// Waits, asking the server, until it is in a slow call.
    void esperaFuncaoLenta()
    {
        QElapsedTimer relogio;
        relogio.start();
        while (!chamouFuncaoLenta() && relogio.elapsed() < 120000)
            QThread::msleep(20);
    }

    testsupport::FirebirdServer servidor;
    InstalacaoDemo inst;

private:
    QByteArray m_usuario;
    QByteArray m_senha;
};

QString arquivoDe(const QString &pasta, const QString &nome)
{
    const QStringList achados = QDir(pasta).entryList({u"*"_s + nome});
    return achados.size() == 1 ? QDir(pasta).filePath(achados.first()) : QString();
}

/// The entry numbers (field 2) of a journal or accounting-entry file.
QSet<QString> numerosDe(const QString &arquivo)
{
    QSet<QString> numeros;
    for (const QString &linha : testsupport::LinhasArquivo(arquivo))
        numeros.insert(linha.mid(6, 8));
    return numeros;
}

void Servidor::esperaMarcoGeradoEMarcado()
{
    const QSet<QString> diario = numerosDe(arquivoDe(inst.saida(), u"DiarioFinanceiro.txt"_s));
    EXPECT_FALSE(diario.isEmpty());
    EXPECT_TRUE(diario.contains(numerosDe(arquivoDe(inst.saida(), u"LancamentoContabil.txt"_s))));
    EXPECT_EQ(consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s).toDate(), QDate(2019, 3, 31))
        << "the month was not marked";
}

/// March of entity 1: commitments, payments, the journal and its entries.
gerasagres::PedidoGeracao pedidoMarco(const InstalacaoDemo &inst)
{
    return gerasagres::PedidoGeracao::dosArgumentos(
        {u"--ini"_s, inst.pastaBin() + u"KOVA.INI"_s, u"--unidade"_s, u"201045"_s, u"--empresa"_s, u"1"_s,
         u"--saida"_s, inst.saida(), u"--mes"_s, u"3"_s, u"--arquivos"_s, u"12,14,31,32"_s});
}

TEST_F(Servidor, theRunnerGeneratesAMonthThroughTheServerAndMarksIt)
{
    const gerasagres::RelatorioGeracao relatorio = gerasagres::Executa(pedidoMarco(inst));

    EXPECT_NE(gerasagres::CodigoSaidaDe(relatorio.resultado), CodigoSaida::Erro) << gerasagres::Descreve(relatorio).toStdString();
    esperaMarcoGeradoEMarcado();
}

TEST_F(Servidor, theGenerationScreenGeneratesAMonthThroughTheServerAndMarksIt)
{
    // The program's own screen, its button clicked; the picture is a by-product.
    const QTemporaryDir pasta;
    gerasagres::CapturaDuranteExecucao(pedidoMarco(inst), pasta.filePath(u"tela.png"_s), 99);

    esperaMarcoGeradoEMarcado();
}

TEST_F(Servidor, theProgramStartsOnTheInstallationAndConnectsThroughTheServer)
{
    const testsupport::ProgramaCopiado programa(u"" PRAVOLT_PROGRAMA ""_s, inst.pastaBin());
    ASSERT_TRUE(programa.copiado());
    QProcess processo;
    programa.inicia(processo);
    ASSERT_EQ(processo.state(), QProcess::Running);

    // The server lists the program's own attachment to the accounting database.
    const QString sql = u"SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = %1"_s.arg(processo.processId());
    QElapsedTimer relogio;
    relogio.start();
    std::int64_t conexoes = 0;
    while (conexoes == 0 && relogio.elapsed() < 30000 && processo.state() == QProcess::Running) {
        QThread::msleep(200);
        conexoes = consulta(sql).toInt64();
    }
    EXPECT_GT(conexoes, 0) << processo.readAll().toStdString();
    EXPECT_EQ(processo.state(), QProcess::Running) << "the program ended: " << processo.readAll().toStdString();
    processo.kill();
    processo.waitForFinished(5000);
}

/// Two workstations' runs of February: entities and managing units, and
/// whether they write into one shared folder.
struct DuasEstacoes {
    const char *caso;
    QStringList primeira;
    QStringList segunda;
    bool mesmaPasta = false;
};

class DuasEstacoesAoMesmoTempo : public Servidor, public ::testing::WithParamInterface<DuasEstacoes> {
protected:
    // 3000 journal lines of February, entries of three lines, the entities
    // taking turns: two batches of numbering and a rest.
    void preencheFevereiro()
    {
        fb::Connection conexao = conecta();
        fb::Statement::executeOnce(conexao, nullptr,
                                   u"DELETE FROM CONDIA_TCE WHERE DATAE BETWEEN '2019-02-01' AND '2019-02-28'"_s);
        fb::Statement::executeOnce(
            conexao, nullptr,
            u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN "
            "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, CHAVE, ESTORNO, BALCO, DEBIT, CREDI, DISCRI) "
            "VALUES (2600000 + :I, 1 + MOD(:I / 3, 2), 5, DATEADD(MOD(:I / 3, 28) DAY TO DATE '2019-02-01'), 'E', "
            "'K' || (:I / 3), 'N', '622920101', 0, 1, 'Lancamento ' || (:I / 3)); I = I + 1; END END"_s);
    }
    /// A workstation's own folder: its executable's folder and its output.
    QString estacao(const QString &nome) const { return QDir::cleanPath(inst.saida() + u"/../"_s + nome) + u"/"_s; }
    /// Where a workstation writes its files: its own folder or the shared one.
    QString saidaDe(const QString &nome) const
    {
        return (GetParam().mesmaPasta ? estacao(u"compartilhada"_s) : estacao(nome)) + u"saida/"_s;
    }
    /// Starts a workstation's run of February (journal and entry files).
    std::unique_ptr<QProcess> iniciaEstacao(const QString &nome, const QStringList &entidade)
    {
        const QString pasta = estacao(nome);
        escreveIni(pasta + u"bin/"_s);
        QDir().mkpath(saidaDe(nome));
        auto processo = std::make_unique<QProcess>();
        processo->setProcessChannelMode(QProcess::MergedChannels);
        processo->start(QStringLiteral(GERASAGRES_BIN),
                        QStringList{u"--ini"_s, pasta + u"bin/KOVA.INI"_s, u"--saida"_s, saidaDe(nome), u"--mes"_s,
                                    u"2"_s, u"--arquivos"_s, u"31,32"_s}
                            + entidade);
        return processo;
    }
};

TEST_P(DuasEstacoesAoMesmoTempo, bothFinishWithTheirOwnConsistentNumbersNeverInterleaved)
{
    preencheFevereiro();
    const std::unique_ptr<QProcess> primeira = iniciaEstacao(u"estacao1"_s, GetParam().primeira);
    const std::unique_ptr<QProcess> segunda = iniciaEstacao(u"estacao2"_s, GetParam().segunda);
    for (QProcess *p : {primeira.get(), segunda.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), CodigoSaida::Sucesso) << p->readAll().toStdString();
    }

    // The numbering that ran last holds: every line of the month numbered
    // from one reservation of the generator, one number per entry.
    const QString doMes = u" FROM CONDIA_TCE WHERE DATAE BETWEEN '2019-02-01' AND '2019-02-28'"_s;
    EXPECT_EQ(consulta(u"SELECT COUNT(*)"_s + doMes + u" AND SEQ_SAGRES IS NULL"_s).toInt64(), 0);
    EXPECT_EQ(consulta(u"SELECT COUNT(DISTINCT SEQ_SAGRES)"_s + doMes).toInt64(), 1000);
    EXPECT_EQ(consulta(u"SELECT MAX(SEQ_SAGRES) - MIN(SEQ_SAGRES) + 1"_s + doMes).toInt64(), 1000);

    // Each workstation's two files carry the same numbers, one per entry of its entity.
    for (const auto &[nome, entidade] : {std::pair{u"estacao1"_s, GetParam().primeira},
                                         std::pair{u"estacao2"_s, GetParam().segunda}}) {
        const QString saida = saidaDe(nome);
        const QString prefixo = entidade.at(1) + u"022019"_s;
        const QSet<QString> diario = numerosDe(arquivoDe(saida, prefixo + u"DiarioFinanceiro.txt"_s));
        EXPECT_EQ(diario.size(), 500) << nome.toStdString();
        EXPECT_EQ(numerosDe(arquivoDe(saida, prefixo + u"LancamentoContabil.txt"_s)), diario) << nome.toStdString();
        EXPECT_EQ(QDir(saida).entryList({u"*.parcial"_s}), QStringList()) << nome.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Servidor, DuasEstacoesAoMesmoTempo,
    ::testing::Values(DuasEstacoes{"entidadesDiferentes",
                                   {u"--unidade"_s, u"201045"_s, u"--empresa"_s, u"1"_s},
                                   {u"--unidade"_s, u"201046"_s, u"--empresa"_s, u"2"_s}},
                      DuasEstacoes{"mesmaEntidade",
                                   {u"--unidade"_s, u"201045"_s, u"--empresa"_s, u"1"_s},
                                   {u"--unidade"_s, u"201045"_s, u"--empresa"_s, u"1"_s}},
                      DuasEstacoes{"entidadesDiferentesNaMesmaPasta",
                                   {u"--unidade"_s, u"201045"_s, u"--empresa"_s, u"1"_s},
                                   {u"--unidade"_s, u"201046"_s, u"--empresa"_s, u"2"_s},
                                   true}),
    [](const ::testing::TestParamInfo<DuasEstacoes> &info) { return std::string(info.param.caso); });

// --- a server that stops answering ---------------------------------------------
// The server's process stopped (SIGSTOP) as a frozen machine or a cut network
// looks to its workstations: nothing it is asked is answered, nor cancelled.

/// How long a run may take to leave once asked to; it leaves in about two
/// seconds, the rest is room for a slow machine.
constexpr qint64 limiteSaida = 8000;

/// Whether the output folder holds no file at all, partial files included.
bool pastaVazia(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden).isEmpty();
}

// SIGTERM while the runner reads the journal's descriptions from a server
// that has stopped: it ends as interrupted within the bound, says so, leaves
// no file, and the month stays unmarked.
TEST_F(Servidor, aSignalEndsTheRunnerWithinTheBoundWhenTheServerStopsAnswering)
{
    criaFuncaoLenta();
    {
        fb::Connection conexao = conecta();
        fb::Statement::executeOnce(conexao, nullptr, u"ALTER TABLE CONDIA_TCE ALTER DISCRI TO DISCRI_GRAVADO"_s);
        fb::Statement::executeOnce(conexao, nullptr,
                                   u"ALTER TABLE CONDIA_TCE ADD DISCRI COMPUTED BY (DEVAGAR(DISCRI_GRAVADO))"_s);
    }
    const QDate travaAntes = consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s).toDate();
    QProcess processo;
    iniciaMarcoAteFuncaoLenta(processo, u"12,31"_s);
    servidor.freeze();

    QElapsedTimer relogio;
    relogio.start();
    ::kill(pid_t(processo.processId()), SIGTERM);
    ASSERT_TRUE(processo.waitForFinished(30000)) << "still waiting for the server";
    const qint64 decorrido = relogio.elapsed();
    RecordProperty("ms_ate_sair", int(decorrido));
    const QString saida = QString::fromUtf8(processo.readAll());

    EXPECT_LT(decorrido, limiteSaida);
    EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(processo.exitCode(), CodigoSaida::Interrompida) << saida.toStdString();
    EXPECT_TRUE(saida.contains(u"DiarioFinanceiro.txt"_s) && saida.contains(u"interrompido"_s)) << saida.toStdString();
    EXPECT_FALSE(saida.contains(u"verificações"_s)) << saida.toStdString();
    // The commitments' file came whole before the journal; nothing of the journal is left.
    EXPECT_EQ(QDir(inst.saida()).entryList(QDir::Files | QDir::Hidden), QStringList{u"201045032019Empenhos.txt"_s});
    servidor.thaw();
    EXPECT_EQ(consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s).toDate(), travaAntes)
        << "an interrupted month is not marked";
}

/// The generation of a workstation whose KOVA.INI names the server, in this
/// process: March of entity 1, with the writer of box `caixa` replaced.
class GeracaoNoServidor {
public:
    GeracaoNoServidor(const InstalacaoDemo &inst, int caixa, DescricaoEscritor escritor)
        : instalacao(inst.pastaBin() + u"KOVA.INI"_s), modulo(tela.tela(), EscritoresPrograma())
    {
        tela.liga(modulo);
        modulo.SalvaParametrosTela = false;
        modulo._Show();
        tela.cboMesSAGRES.defineIndice(3);
        modulo._CboMesChange(tela.cboMesSAGRES.texto());
        tela.edcaminho.defineTexto(inst.saida());
        tela.edempresa.defineTexto(u"1"_s);
        tela.edunidade.defineTexto(u"201045"_s);
        tela.marca({caixa});
        modulo.Escritores[caixa] = [escritor](TDM_GeraArquivoTXT &m) { ExecutaEscritor(m, escritor); };
    }

    gerasagres::InstalacaoAberta instalacao;
    TelaMemoria tela;
    TDM_GeraArquivoTXT modulo;
};

/// A writer of box `caixa` reading `sql` (columns I and T); `campo` makes the record.
DescricaoEscritor escritorDe(int caixa, const QString &sql, CampoRegistro::Calculo campo)
{
    DescricaoEscritor d = testsupport::EscritorTeste(caixa);
    d.consulta = [sql](TDM_GeraArquivoTXT &) { return ConsultaSQL(sql); };
    d.verificacoes.clear();
    d.campos = {{10, std::move(campo)}, {6, FormatoCampo::Terminador}};
    return d;
}

/// A writer of box `caixa` whose rows come from the server slowly: `rapidas`
/// rows at once, then one row per slow call.
DescricaoEscritor escritorLento(int caixa, int rapidas, CampoRegistro::Calculo campo)
{
    return escritorDe(caixa,
                      u"WITH RECURSIVE R AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM R "
                      u"WHERE I < 100000) SELECT I, IIF(I > %1, DEVAGAR('L'), 'L') AS T FROM R"_s.arg(rapidas),
                      std::move(campo));
}

/// A full disk, as the writer's file would report it.
ErroArquivo discoCheio(TDM_GeraArquivoTXT &m)
{
    return ErroArquivo(u"gravar"_s, m.Valores.caminhoAtual, u"Não há espaço disponível no dispositivo"_s);
}

/// The writer's own error (a full disk) while its read-ahead waits on a
/// server that has stopped, a termination signal following it or not: the
/// run ends within the bound with that error as its reason, and no file is
/// left.
void Servidor::erroProprioComServidorParado(bool comSinal)
{
    criaFuncaoLenta();
    if (comSinal)
        InstalaSinaisTermino();
    QElapsedTimer relogio;
    // The first block of rows is in; the reader waits on the server for the next.
    const auto falha = [&](const LinhaConsulta &, TDM_GeraArquivoTXT &m) -> QString {
        if (!relogio.isValid()) {
            esperaFuncaoLenta();
            servidor.freeze();
            relogio.start();
            if (comSinal)
                std::raise(SIGTERM);
        }
        throw discoCheio(m);
    };
    {
        GeracaoNoServidor geracao(inst, 11, escritorLento(11, 300, falha));
        try {
            geracao.modulo._Gerar();
            ADD_FAILURE() << "the run did not fail";
        } catch (const ErroArquivo &erro) {
            EXPECT_TRUE(erro.mensagem().contains(u"Não há espaço disponível"_s)) << erro.what();
        }
        const qint64 decorrido = relogio.elapsed();
        EsqueceTerminoSinalizado();
        RecordProperty("ms_ate_sair", int(decorrido));
        EXPECT_LT(decorrido, limiteSaida);
        EXPECT_EQ(geracao.tela.lststatus.textoLinha(0, ListaTela::Linhas), u"falhou"_s);
    }
    EXPECT_TRUE(pastaVazia(inst.saida()));
}

TEST_F(Servidor, aWritersOwnErrorEndsTheRunWithinTheBoundWhenTheServerStopsAnswering)
{
    erroProprioComServidorParado(false);
}

TEST_F(Servidor, aWritersOwnErrorStaysTheReasonWhenASignalFollowsItWithTheServerStopped)
{
    erroProprioComServidorParado(true);
}

// A connection abandoned for a server that stopped answering is lost for
// every later call, in the words by which the program's error handler opens
// a lost connection again.
TEST_F(Servidor, aConnectionAbandonedIsLostForTheCallsAfterIt)
{
    fb::Connection conexao = conecta();
    fb::Statement(conexao, nullptr, u"SELECT 1 FROM RDB$DATABASE"_s).abandonServer();
    try {
        fb::Statement::queryScalar(conexao, nullptr, u"SELECT 1 FROM RDB$DATABASE"_s);
        ADD_FAILURE() << "the abandoned connection answered";
    } catch (const fb::Exception &erro) {
        const std::optional<MensagemErro> mensagem = TraduzExcecao(ClasseErro::Outra, erro.message());
        ASSERT_TRUE(mensagem.has_value()) << erro.message().toStdString();
        EXPECT_TRUE(mensagem->reconecta) << erro.message().toStdString();
    }
}

// "Cancelar" on the generation screen while its writer waits on a server that
// has stopped: the screen keeps handling its events, and the run ends as
// cancelled within the bound, with no file left.
TEST_F(Servidor, cancelOnTheScreenEndsTheRunWithinTheBoundWhenTheServerStopsAnswering)
{
    criaFuncaoLenta();
    const gerasagres::InstalacaoAberta instalacao(inst.pastaBin() + u"KOVA.INI"_s);
    TfrmGeraArquivoTXT form;
    form.modulo().SalvaParametrosTela = false;
    form.show();
    form.cboMesSAGRES->setCurrentIndex(3);
    emit form.cboMesSAGRES->activated(3);
    form.edCaminho->setText(inst.saida());
    form.edEmpresa->setText(u"1"_s);
    form.edUnidade->setText(u"201045"_s);
    for (QCheckBox *caixa : form.Ch)
        caixa->setChecked(false);
    form.Ch[11]->setChecked(true);
    form.modulo().Escritores[11] = [d = escritorLento(11, 0, [](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
                                        return l.texto(u"T"_s);
                                    })](TDM_GeraArquivoTXT &m) { ExecutaEscritor(m, d); };

    // Events the screen handles while its writer waits: the first finds the
    // server in the slow call, stops it and presses "Cancelar".
    QElapsedTimer relogio;
    int eventosDepois = 0;
    QTimer observador;
    QObject::connect(&observador, &QTimer::timeout, [&] {
        if (relogio.isValid()) {
            ++eventosDepois;
        } else if (chamouFuncaoLenta()) {
            servidor.freeze();
            relogio.start();
            form.BitParar->click();
        }
    });
    observador.start(20);
    form.btnGeraArq->click();
    observador.stop();
    const qint64 decorrido = relogio.elapsed();
    RecordProperty("ms_ate_cancelar", int(decorrido));

    ASSERT_TRUE(relogio.isValid()) << "the server was never seen in the slow call";
    EXPECT_LT(decorrido, limiteSaida);
    EXPECT_GT(eventosDepois, 2) << "the screen stopped handling its events while it waited";
    EXPECT_EQ(form.modulo().Resultado(), ResultadoExecucao::Cancelada);
    EXPECT_EQ(form.lstStatus->topLevelItem(0)->text(1), u"cancelado"_s);
    EXPECT_TRUE(pastaVazia(inst.saida()));
}

// --- a server busy with a long sort ------------------------------------------
// The engine does not act on a cancel while it sorts, and the server answers
// its other connections all along: it is never given up. A run that must end
// leaves the sort to the server.

/// How long a run may take to end on a busy server once asked to.
constexpr qint64 limiteOcupado = 2000;

QString textoDaLinha(const LinhaConsulta &l, TDM_GeraArquivoTXT &)
{
    return l.texto(u"T"_s);
}

/// After a run ended on a busy server: its read was left to the server with
/// the run's own connection, and the server was not given up: the program's
/// connection (the screen's next call) and a second connection of the process
/// answer at once; the output folder is empty and the month unmarked.
void conexoesMantidas(TDM_GeraArquivoTXT &modulo, fb::Connection &segunda, const QString &saida)
{
    fb::Connection &programa = modulo.ConexaoPrograma();
    EXPECT_EQ(fb::cancellation::abandonedServer(programa.attachment()), std::string()) << "the server was given up";
    for (fb::Connection *conexao : {&segunda, &programa}) {
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(fb::Statement::queryScalar(*conexao, nullptr, u"SELECT 1 FROM RDB$DATABASE"_s)->toInt64(), 1);
        EXPECT_LT(relogio.elapsed(), limiteOcupado);
    }
    EXPECT_EQ(modulo.Marcas(), MarcasEnvio::Nenhuma);
    EXPECT_TRUE(pastaVazia(saida));
}

/// "Cancelar" on the generation once its writer's rows wait on the sort; the
/// time from the click to the end of the run.
qint64 cancelaDuranteOrdenacao(GeracaoNoServidor &geracao)
{
    QElapsedTimer relogio;
    geracao.tela.janela.aoProcessarMensagens = [&] {
        if (!relogio.isValid() && fb::cancellation::operationUnderWayOn(geracao.modulo.Conexao().attachment())) {
            relogio.start();
            geracao.modulo._Cancelar();
        }
    };
    geracao.modulo._Gerar();
    geracao.tela.janela.aoProcessarMensagens = {};
    EXPECT_TRUE(relogio.isValid()) << "the run never waited on the sort";
    return relogio.isValid() ? relogio.elapsed() : 0;
}

TEST_F(Servidor, cancelOnABusyServerEndsTheRunWithinTwoSecondsAndKeepsItsConnections)
{
    fb::Connection segunda = conecta();
    GeracaoNoServidor geracao(inst, 11, escritorDe(11, testsupport::ordenacaoLonga(), textoDaLinha));
    const qint64 decorrido = cancelaDuranteOrdenacao(geracao);
    RecordProperty("ms_ate_cancelar", int(decorrido));

    EXPECT_LT(decorrido, limiteOcupado);
    EXPECT_EQ(geracao.modulo.Resultado(), ResultadoExecucao::Cancelada);
    EXPECT_EQ(geracao.tela.lststatus.textoLinha(0, ListaTela::Linhas), u"cancelado"_s);
    conexoesMantidas(geracao.modulo, segunda, inst.saida());
}

TEST_F(Servidor, aWritersOwnErrorOnABusyServerEndsTheRunWithinTwoSecondsAndKeepsItsConnections)
{
    fb::Connection segunda = conecta();
    GeracaoNoServidor geracao(inst, 11, escritorDe(11, testsupport::ordenacaoLonga(), textoDaLinha));
    // The writer's disk fills while its rows wait on the sort.
    QElapsedTimer relogio;
    geracao.modulo.Escritores[11] = [&relogio](TDM_GeraArquivoTXT &m) {
        const fb::cancellation::Cancellable cancelavel;
        fb::Statement consulta(m.Conexao(), m.TransacaoAtiva(), testsupport::ordenacaoLonga());
        const auto discoEnche = [&relogio, &m] {
            relogio.start();
            throw discoCheio(m);
        };
        fb::ReadAhead leitura(consulta, {.execute = true, .whileWaiting = discoEnche});
        leitura.fetch();
    };
    EXPECT_THROW(geracao.modulo._Gerar(), ErroArquivo);
    const qint64 decorrido = relogio.elapsed();
    RecordProperty("ms_ate_sair", int(decorrido));

    EXPECT_LT(decorrido, limiteOcupado);
    conexoesMantidas(geracao.modulo, segunda, inst.saida());
}

// "Cancelar" while the run holds the journal's numbering lock and its rows
// wait on the sort: the run ends within two seconds, the lock is released at
// once (another workstation numbers without waiting), and neither the
// screen's next calls nor the next run wait on the sort the cancelled run
// left to the server.
TEST_F(Servidor, cancelWithTheNumberingLockHeldOnABusyServerFreesTheLockTheScreenAndTheNextRunAtOnce)
{
    DescricaoEscritor comTrava = escritorDe(11, testsupport::ordenacaoLonga(), textoDaLinha);
    comTrava.preparacao = [](TDM_GeraArquivoTXT &m) { TravaNumeracao::Obtem(m); };
    GeracaoNoServidor geracao(inst, 11, comTrava);
    const qint64 decorrido = cancelaDuranteOrdenacao(geracao);
    RecordProperty("ms_ate_cancelar", int(decorrido));
    EXPECT_LT(decorrido, limiteOcupado);
    EXPECT_EQ(geracao.modulo.Resultado(), ResultadoExecucao::Cancelada);

    {
        fb::Connection outraEstacao = conecta();
        fb::Transaction semEspera(outraEstacao, fb::TransactionOptions().setWait(false));
        EXPECT_NO_THROW(fb::Statement::executeOnce(
            outraEstacao, &semEspera,
            u"UPDATE OR INSERT INTO CONFIG_KOVA (MODULO, PARAMETRO, VALOR) VALUES ('TCEPB', 'NUMERACAO_SAGRES', "
            u"'EM USO') MATCHING (MODULO, PARAMETRO)"_s))
            << "the numbering lock is still held";
    }

    QElapsedTimer relogio;
    relogio.start();
    dm->cdsempresa.close();
    dm->cdsempresa.open();
    geracao.modulo._EmpresaExit(u"1"_s);
    EXPECT_LT(relogio.elapsed(), limiteOcupado) << "the screen waited on the sort";
    EXPECT_EQ(fb::cancellation::abandonedServer(dm->Conexao.Conexao().attachment()), std::string())
        << "the server was given up";

    geracao.modulo.Escritores[11] = [d = escritorDe(11, u"SELECT 1 AS I, 'L' AS T FROM RDB$DATABASE"_s,
                                                    textoDaLinha)](TDM_GeraArquivoTXT &m) { ExecutaEscritor(m, d); };
    relogio.restart();
    geracao.modulo._Gerar();
    EXPECT_LT(relogio.elapsed(), limiteOcupado) << "the next run waited on the sort";
    EXPECT_EQ(geracao.modulo.Resultado(), ResultadoExecucao::Concluida);
}

// SIGTERM while the marks' commit waits on a server that has stopped: the
// server may still carry the commit out once it goes on, so the runner says
// the period may have been marked, never that it was not.
TEST_F(Servidor, aSignalDuringTheMarksCommitSaysThePeriodMayHaveBeenMarked)
{
    criaFuncaoLenta();
    {
        // The commit of a transaction that wrote an entity's lock date is slow:
        // long enough that the server is stopped before it ends, however
        // loaded the machine that sees it begin.
        fb::Connection conexao = conecta();
        fb::Statement::executeOnce(conexao, nullptr,
                                   u"CREATE TRIGGER TRAVA_ESCRITA FOR TABEMPRESA AFTER UPDATE AS DECLARE N INTEGER; "
                                   u"BEGIN N = RDB$SET_CONTEXT('USER_TRANSACTION', 'TRAVA', '1'); END"_s);
        fb::Statement::executeOnce(conexao, nullptr,
                                   u"CREATE TRIGGER COMMIT_LENTO ON TRANSACTION COMMIT AS DECLARE T VARCHAR(1); "
                                   u"DECLARE I INTEGER = 0; "
                                   u"BEGIN IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'TRAVA') = '1') THEN "
                                   u"WHILE (I < 50) DO BEGIN T = DEVAGAR('x'); I = I + 1; END END"_s);
    }
    QProcess processo;
    iniciaMarcoAteFuncaoLenta(processo, u"12"_s);
    servidor.freeze();
    ::kill(pid_t(processo.processId()), SIGTERM);
    ASSERT_TRUE(processo.waitForFinished(30000)) << "still waiting for the server";
    const QString saida = QString::fromUtf8(processo.readAll());

    EXPECT_EQ(processo.exitCode(), CodigoSaida::Interrompida) << saida.toStdString();
    EXPECT_TRUE(saida.contains(TDM_GeraArquivoTXT::AvisoMarcasIncertas())) << saida.toStdString();
    EXPECT_FALSE(saida.contains(u"não foi marcado"_s)) << saida.toStdString();
}

} // namespace
