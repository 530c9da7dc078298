/*
 * Builds the program's database module: a connection to the yearly system database and one to the
 * PCASP reference database, a shared transaction handle, SQL providers bound to named datasets,
 * and the PCASP service. The global dm points at the live module. Each connection's before-connect
 * step fills its options from the settings and checks the database; on failure it shows one
 * message, asks the application to end and throws data::Abort. The constructor wires the providers
 * and a reconnection hook, then runs DataModuleCreate, which opens the client dataset and builds
 * the service.
 */
#include "core/db/Tdm.h"

#include "core/config/CredenciaisBanco.h"
#include "core/config/TempoConexaoBanco.h"
#include "core/errors/Aplicacao.h"
#include "core/errors/CodigosSaida.h"
#include "core/config/CaminhoSistema.h"
#include "core/config/Configuracao.h"
#include "core/config/VerificaIniProduto.h"
#include "core/db/FalhaConexao.h"
#include "core/db/TestaBaseDados.h"
#include "core/errors/TfrmAppException.h"
#include "core/db/TrataErroBanco.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataKOVA.h"
#include "platform/data/DatabaseError.h"
#include "platform/fb/Connection.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Interaction.h"

// Set by the constructor; the destructor clears it only while it still points at that module.
Tdm *dm = nullptr;

namespace {

const QString kova = QStringLiteral("KOVA");
const QString bancoPCASP = QStringLiteral("TCE_PCASP.FDB");
const QString tituloErroBanco = QStringLiteral("Erro na Base de Dados");

// Shows the error and asks for exit with the start-failed code; every caller then throws
// data::Abort, so no attach follows the message.
void erroNaBase(const QString &texto)
{
    ui::Interaction::current().message(ui::MessageKind::Error, tituloErroBanco, texto);
    PedeTerminoAplicacao(CodigoSaida::InicioFalhou);
}

} // namespace

Tdm::Tdm()
    : Conexao(QStringLiteral("Conexao"), QStringLiteral("NONE")),
      ConexaoPCASP(QStringLiteral("ConexaoPCASP"), QStringLiteral("WIN1252")),
      TransacaoBanco(Conexao),
      m_provCliente(Conexao, QStringLiteral("select * from cadcli")),
      m_provEmpresa(Conexao, QStringLiteral("select * from tabempresa \r\norder by empresa ascending")),
      m_provAux(Conexao, QString()),
      m_provAux2(Conexao, QString()),
      m_provCli(Conexao, QStringLiteral("select * from CADCLI")),
      m_provPCASP(ConexaoPCASP, QString()),
      m_provOrdenador(Conexao,
                      QStringLiteral("SELECT\r\n    O.CODIGO, O.NOME, O.UNIDADE, E.NOME AS DESCRICAO, O.DTPRESTACAO, "
                                     "O.DTPRESTACAO_FIM\r\nFROM TCEPB_ORDENADOR O\r\nLEFT JOIN TABEMPRESA E ON "
                                     "E.EMPRESA = O.UNIDADE\r\nWHERE\r\n    O.CODIGO =:CPF\r\nAND O.UNIDADE =:UNIDADE")),
      m_provLogo(Conexao, QStringLiteral("select * from logo")),
      m_provClienteRelatorio(Conexao, QStringLiteral("select * from cadcli\r\n")),
      CdsCliente(QStringLiteral("CdsCliente")), cdsempresa(QStringLiteral("cdsempresa")),
      cdsAux(QStringLiteral("cdsAux")), CdsAux2(QStringLiteral("CdsAux2")), cdsCli(QStringLiteral("cdsCli")),
      cdsPCASP(QStringLiteral("cdsPCASP")), cdsORDENADOR(QStringLiteral("cdsORDENADOR")),
      qrLogo(QStringLiteral("qrLogo")), ClientDataSet1(QStringLiteral("ClientDataSet1")), qrAux(Conexao),
      QrPcasp(ConexaoPCASP)
{
    // dm is set before any connect step or dataset open below can run.
    dm = this;
    // These run before every connect of their connection, including each reconnect, not only the
    // first.
    Conexao.BeforeConnect = [this](TConexao &) { ConexaoBeforeConnect(); };
    ConexaoPCASP.BeforeConnect = [this](TConexao &) { ConexaoPCASPBeforeConnect(); };
    m_provOrdenador.setUpdateTableName(QStringLiteral("TCEPB_ORDENADOR"));
    montaDatasets();
    // Lets the exception form reconnect the main connection; the destructor clears this hook.
    TfrmAppException::DefineReconexao([this] { Reconecta(); });
    Protegido([this] { DataModuleCreate(); });
}

Tdm::~Tdm()
{
    // The hook is cleared first so no reconnect reaches a module being torn down. The service is
    // released before the connections close, and the shared handle is forgotten without committing
    // or rolling back.
    TfrmAppException::DefineReconexao({});
    PCASP_OBJ.reset();
    TransacaoBanco.Esquece();
    Conexao.Close();
    ConexaoPCASP.Close();
    if (dm == this)
        dm = nullptr;
}

void Tdm::montaDatasets()
{
    // Each dataset gets its provider; a provider builds itself and connects only when its dataset
    // first needs it.
    const std::pair<data::DataSet *, ProvedorConexao *> ligacoes[] = {
        {&CdsCliente, &m_provCliente}, {&cdsempresa, &m_provEmpresa},   {&cdsAux, &m_provAux},
        {&CdsAux2, &m_provAux2},       {&cdsCli, &m_provCli},           {&cdsPCASP, &m_provPCASP},
        {&cdsORDENADOR, &m_provOrdenador}, {&qrLogo, &m_provLogo},     {&ClientDataSet1, &m_provClienteRelatorio},
    };
    for (const auto &[dataSet, provedor] : ligacoes)
        dataSet->setProvider(provedor);

    // CODIGO and UNIDADE are the required keys used to locate a row, since the provider's default
    // update mode is WhereKeyOnly.
    cdsORDENADOR.addField(data::FieldDef(QStringLiteral("CODIGO"), data::FieldType::String, 11).setRequired().setKey());
    cdsORDENADOR.addField(data::FieldDef(QStringLiteral("NOME"), data::FieldType::String, 80));
    cdsORDENADOR.addField(data::FieldDef(QStringLiteral("UNIDADE"), data::FieldType::String, 10).setRequired().setKey());
    // DESCRICAO comes from the joined TABEMPRESA, so with no provider flags it is never written
    // back to TCEPB_ORDENADOR.
    cdsORDENADOR.addField(data::FieldDef(QStringLiteral("DESCRICAO"), data::FieldType::String, 60)
                              .setProviderFlags(data::ProviderFlags::none()));
    cdsORDENADOR.addField(data::FieldDef(QStringLiteral("DTPRESTACAO"), data::FieldType::Date));
    cdsORDENADOR.addField(data::FieldDef(QStringLiteral("DTPRESTACAO_FIM"), data::FieldType::Date));
    // Both parameters of the query start as empty text.
    cdsORDENADOR.params().setValue(QStringLiteral("CPF"), fb::Value(QString()));
    cdsORDENADOR.params().setValue(QStringLiteral("UNIDADE"), fb::Value(QString()));
    // A failed post is reported through TrataErroBanco and the post fails, leaving the record in
    // the dataset.
    cdsORDENADOR.onPostError = [](data::DataSet &, const data::DatabaseError &erro) {
        TrataErroBanco(erro.message());
        return data::DataAction::Fail;
    };
    // When applying changes fails, a failed delete is cancelled and any other change is left to be
    // corrected.
    cdsORDENADOR.onReconcileError = [](data::ReconcileContext &contexto) {
        return contexto.updateKind() == data::UpdateKind::Delete ? data::ReconcileAction::Cancel
                                                                 : data::ReconcileAction::Correct;
    };
}

void Tdm::DataModuleCreate()
{
    // Opening the client dataset connects the main connection, so its before-connect step runs
    // here.
    CdsCliente.open();
    // The service attaches to the reference database for each question; its
    // connection's checks run once, here, as its first question would run them.
    auto acesso = std::make_shared<TPCASPDataKOVA>(Conexao.Conexao(), ConexaoPCASP.Prepara(),
                                                   [this] { return Conexao.TransacaoAtiva(); });
    // The service takes the "est" and "mexer" values of the client dataset's current row.
    PCASP_OBJ = std::make_shared<TPCASP>(CdsCliente.fieldByName(QStringLiteral("est")).asString(),
                                         CdsCliente.fieldByName(QStringLiteral("mexer")).asString(), acesso);
}

void Tdm::ConexaoBeforeConnect()
{
    // Without a usable INI there is no year, hence no database: one message
    // naming the file, and the program ends.
    if (const std::optional<QString> problema = ProblemaIniProduto(ArquivoIniProduto())) {
        erroNaBase(*problema);
        throw data::Abort();
    }
    const ini::IniFile ini(ArquivoIniProduto());
    // The database file is named KOVA followed by the INI's "ano" value and ".FDB", looked up
    // under system path "B".
    const QString ano = ini.readString(kova, QStringLiteral("ano"));
    const QString arquivo = kova + ano + QStringLiteral(".FDB");
    // The INI's client-library name (key DLL) names a Windows library; here
    // the Firebird client the program is linked with is the one used.
    Conexao.Params.setDatabase(localizaArquivo(CaminhoSistema(QStringLiteral("B")), arquivo))
        .setCredentials(CredenciaisBanco())
        .setConnectTimeout(TempoConexaoBanco());
    // A failure FalhaBaseDados reports becomes the single message from TextoBaseIndisponivel, and
    // the attach is aborted.
    if (const auto falha = FalhaBaseDados(arquivo, QStringLiteral("D"))) {
        erroNaBase(TextoBaseIndisponivel(Conexao.Params.database(), *falha,
                                         QStringLiteral(u"Base de Dados do sistema não encontrada !!! O Sistema "
                                                        u"será finalizado.")));
        throw data::Abort();
    }
}

void Tdm::ConexaoPCASPBeforeConnect()
{
    // The client library is linked into the program: unlike a library looked
    // up beside the executable, it cannot be missing once the program runs.
    ConexaoPCASP.Params.setDatabase(localizaArquivo(CaminhoSistema(QStringLiteral("TB")), bancoPCASP))
        .setCharSet(QStringLiteral("WIN1252"))
        .setCredentials(CredenciaisBanco())
        .setConnectTimeout(TempoConexaoBanco());
    // Same check as the main connection, against path "TD" and the fixed reference file name.
    const auto falha = FalhaBaseDados(bancoPCASP, QStringLiteral("TD"));
    if (!falha)
        return;
    erroNaBase(TextoBaseIndisponivel(ConexaoPCASP.Params.database(), *falha,
                                     QStringLiteral(u"Base de Dados do sistema não encontrada ") + bancoPCASP
                                         + QStringLiteral(u"!!! O Sistema será finalizado.")));
    // One message: no attach to a database that is not there follows it.
    throw data::Abort();
}

// Close forgets open handles and ignores detach errors from a lost link, so Open always attaches
// afresh into the same object, running the before-connect step again; it throws if the attach
// fails.
void Tdm::Reconecta()
{
    Conexao.Close();
    Conexao.Open();
}

