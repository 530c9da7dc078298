// The stand-in's demo replies (fixtures/sagres_demo) are what the demo
// database's own files send: made again from a fresh demo they come out as
// committed, and every row is a record of the file of its unit and month.
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "platform/data/DataSet.h"
#include "sagres_files/run/TiposArquivo.h"
#include "sagres_query/carga/CarregadorJson.h"
#include "tools/sagresdemo/GeracaoDemo.h"
#include "tools/sagresdemo/TiposResposta.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;
using sagresdemo::EnvioDemo;

namespace {

// Reads the committed reply of one kind from the source tree; a missing or unreadable file, or
// JSON that is not an array, gives an empty array, so the comparisons below fail instead of
// throwing.
QJsonArray respostaComitada(const QString &tipo)
{
    QFile arquivo(QStringLiteral(PRAVOLT_SOURCE_DIR "/fixtures/sagres_demo/") + tipo + u".json"_s);
    return arquivo.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(arquivo.readAll()).array() : QJsonArray();
}

/// A file's lines as written, without their CR LF.
QStringList linhasDe(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    // Decodes the bytes as windows-1252 and splits on CR LF; removeAll(QString()) drops every
    // empty piece, including the one after a final CR LF, so "A\r\nB\r\n" gives ["A", "B"].
    QStringList linhas = QString(QStringDecoder("windows-1252")(arquivo.readAll())).split(u"\r\n"_s);
    linhas.removeAll(QString());
    return linhas;
}

/// The month of a reply row: "MM/AAAA", or the day "AAAA-MM-DD".
int mesDa(const QJsonObject &linha)
{
    const QString competencia = linha.value(u"competencia"_s).toString();
    // Only the size tells the two forms apart: "03/2019" has 7 characters and gives left(2) = 3,
    // while "2019-03-25" gives mid(5, 2) = "03", also 3.
    return competencia.size() == 7 ? competencia.left(2).toInt() : competencia.mid(5, 2).toInt();
}

/// A day of a reply ("AAAA-MM-DD" or "DD/MM/AAAA") as the files write it.
QString diaDoArquivo(const QString &texto)
{
    // Tries the ISO form first, then the Brazilian one, so "2019-01-25" and "25/01/2019" both
    // become "25012019"; text that is neither comes back unchanged.
    for (const QString &formato : {u"yyyy-MM-dd"_s, u"dd/MM/yyyy"_s})
        if (const QDate dia = QDate::fromString(texto, formato); dia.isValid())
            return dia.toString(u"ddMMyyyy"_s);
    return texto;
}

/// What a record must hold for a row: each text, each day and amount as the
/// files write them ("25012019", "1234,50") and each number, nested members
/// included. A month's competence is the file's own month.
QStringList trechos(const QJsonObject &linha)
{
    QStringList esperados;
    // Nested objects recurse. A string that parses as a day once "01/" is put before it is a
    // "MM/yyyy" competence and is skipped. Fractional numbers get two decimals and a comma (1234.5
    // gives "1234,50"), whole ones no decimals (60.0 gives "60"). Booleans, nulls and arrays add
    // nothing.
    for (auto membro = linha.begin(); membro != linha.end(); ++membro) {
        const QJsonValue valor = membro.value();
        if (valor.isObject())
            esperados += trechos(valor.toObject());
        else if (valor.isString() && !QDate::fromString(u"01/"_s + valor.toString(), u"dd/MM/yyyy"_s).isValid())
            esperados << diaDoArquivo(valor.toString());
        else if (valor.isDouble() && valor.toDouble() != std::trunc(valor.toDouble()))
            esperados << QString::number(valor.toDouble(), 'f', 2).replace(u'.', u',');
        else if (valor.isDouble())
            esperados << QString::number(valor.toInteger());
    }
    esperados.removeAll(QString());
    return esperados;
}

// The installation and its generated deliveries are built once for the whole suite and shared by
// every test below.
class RespostasDemo : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Held by a raw static pointer because the suite outlives any one test; TearDownTestSuite
        // deletes it.
        instalacao = new testsupport::InstalacaoDemo;
        // The court's own tables, as the demo installation has them.
        const QDir tribunal(testsupport::fixturePath(u"court"_s));
        for (const QString &tabela : tribunal.entryList({u"*.XML"_s}, QDir::Files)) {
            // The old table is removed first because QFile::copy does not overwrite an existing
            // file.
            QFile::remove(instalacao->pastaTabdef() + tabela);
            ASSERT_TRUE(QFile::copy(tribunal.filePath(tabela), instalacao->pastaTabdef() + tabela));
        }
        // Every test reads these deliveries; linhasDoArquivo and the delivery check rely on their
        // unit, month, year and folder.
        envios = sagresdemo::GeraEnvios(instalacao->pastaBin() + u"KOVA.INI"_s, instalacao->saida());
    }
    static void TearDownTestSuite()
    {
        delete instalacao;
        envios.clear();
    }

    /// The lines of the file a kind's rows come from, of one unit and month.
    static QStringList linhasDoArquivo(int caixa, const QString &unidade, int mes)
    {
        // The name is unit, two-digit month, year and the kind's base name, so unit 201045 in
        // March 2019 gives "201045032019" followed by the base name. The first matching delivery
        // wins; with none the list is empty.
        for (const EnvioDemo &envio : envios)
            if (envio.unidade == unidade && envio.mes == mes)
                return linhasDe(QDir(envio.pasta).filePath(u"%1%2%3%4"_s.arg(unidade)
                                                                .arg(mes, 2, 10, QChar(u'0'))
                                                                .arg(envio.ano)
                                                                .arg(TiposArquivo().at(caixa).nomeBase)));
        return {};
    }

    static testsupport::InstalacaoDemo *instalacao;
    static std::vector<EnvioDemo> envios;
};

testsupport::InstalacaoDemo *RespostasDemo::instalacao = nullptr;
std::vector<EnvioDemo> RespostasDemo::envios;

TEST_F(RespostasDemo, theCommittedRepliesAreWhatTheDemosFilesSend)
{
    // Eight is four months times two managing units.
    ASSERT_EQ(envios.size(), 8u) << "January to April of both managing units";
    const auto respostas = sagresdemo::Respostas(envios);
    ASSERT_EQ(respostas.size(), 17u);
    for (const auto &[tipo, linhas] : respostas) {
        EXPECT_FALSE(linhas.isEmpty()) << tipo.toStdString() << ": the demo sends rows of every kind";
        // Any difference means the generator's output changed, so the committed fixtures must be
        // made again.
        EXPECT_TRUE(respostaComitada(tipo) == linhas)
            << tipo.toStdString() << ": run tools/sagres-demo-fixtures.sh and commit fixtures/sagres_demo";
    }
}

TEST_F(RespostasDemo, eachListingLoadsItsReplyWhole)
{
    for (const TipoListagem &tipo : TiposListagem()) {
        // The fixture's file name is the last segment of the listing's resource path.
        const QString arquivo = tipo.recurso.section(u'/', -1);
        QFile resposta(QStringLiteral(PRAVOLT_SOURCE_DIR "/fixtures/sagres_demo/") + arquivo + u".json"_s);
        ASSERT_TRUE(resposta.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        data::DataSet tabela(u"CDS"_s);
        EXPECT_NO_THROW(CarregadorJson(tipo).carrega(resposta.readAll(), tabela)) << arquivo.toStdString();
        // The loader must keep every row: its record count must equal the fixture's row count.
        EXPECT_EQ(tabela.recordCount(), respostaComitada(arquivo).size()) << arquivo.toStdString();
    }
}

TEST_F(RespostasDemo, everyRowIsARecordOfTheFileOfItsUnitAndMonth)
{
    for (const sagresdemo::TipoResposta &tipo : sagresdemo::TiposResposta()) {
        SCOPED_TRACE(tipo.tipo.toStdString());
        // Keyed by unit and month, it holds the file lines not yet matched; each file is read the
        // first time its key appears.
        std::map<std::pair<QString, int>, QStringList> naoAchadas;
        for (const QJsonValue &valor : respostaComitada(tipo.tipo)) {
            const QJsonObject linha = valor.toObject();
            const auto chave = std::pair(linha.value(u"codUnidadeGestora"_s).toString(), mesDa(linha));
            if (!naoAchadas.contains(chave))
                naoAchadas[chave] = linhasDoArquivo(tipo.caixa, chave.first, chave.second);
            QStringList &registros = naoAchadas[chave];
            const QStringList esperados = trechos(linha);
            // A record matches when it starts with the unit code and holds every expected piece;
            // erasing it below means two equal rows need two records.
            const auto registro = std::find_if(registros.begin(), registros.end(), [&](const QString &r) {
                return r.startsWith(chave.first)
                       && std::all_of(esperados.begin(), esperados.end(), [&](const QString &t) { return r.contains(t); });
            });
            ASSERT_NE(registro, registros.end()) << QJsonDocument(linha).toJson().toStdString();
            registros.erase(registro);
        }
        // Lines still left are records of the file that no reply row names.
        for (const auto &[chave, sobra] : naoAchadas)
            EXPECT_EQ(sobra.join(u'\n').toStdString(), "")
                << chave.first.toStdString() << " " << chave.second << ": every record of the file is listed";
    }
    // As the issue found it: the generated commitments of 201045 in March.
    QList<int> marco;
    for (const QJsonValue &valor : respostaComitada(u"empenhos"_s))
        if (valor[u"codUnidadeGestora"_s] == u"201045"_s && valor[u"competencia"_s] == u"03/2019"_s)
            marco << valor[u"numero"_s].toInt();
    // The March commitment numbers of unit 201045 must appear in this order.
    EXPECT_EQ(marco, (QList<int>{9, 10, 11, 13, 14, 60}));
}

TEST_F(RespostasDemo, eachDeliveryListsTheFilesItsRunLeft)
{
    const QJsonArray entregas = respostaComitada(sagresdemo::tipoEnvios);
    // Deliveries are compared by position, so the fixture must list them in the order GeraEnvios
    // returns.
    ASSERT_EQ(entregas.size(), qsizetype(envios.size()));
    for (qsizetype i = 0; i < entregas.size(); ++i) {
        const EnvioDemo &envio = envios[std::size_t(i)];
        const QJsonObject entrega = entregas[i].toObject();
        EXPECT_EQ(entrega[u"codUnidadeGestora"_s].toString(), envio.unidade);
        const QDate enviada(entrega[u"ano"_s].toInt(), entrega[u"mes"_s].toInt(), entrega[u"dia"_s].toInt());
        // A delivery is dated the 10th of the month after the one it reports: March 2019 gives
        // 2019-04-10.
        EXPECT_EQ(enviada, QDate(envio.ano, envio.mes, 10).addMonths(1)) << "sent after the month it reports";
        QStringList nomes;
        for (const QJsonValue &arquivo : entrega[u"arquivosEnviados"_s].toArray()) {
            const QString nome = arquivo[u"nome"_s].toString();
            nomes << nome;
            // The stated line count must equal the file's non-empty lines as linhasDe reads them.
            EXPECT_EQ(arquivo[u"numeroLinhas"_s].toInt(), linhasDe(QDir(envio.pasta).filePath(nome)).size())
                << nome.toStdString();
        }
        // Both lists are sorted without regard to case, so every file in the folder is listed and
        // nothing else.
        nomes.sort(Qt::CaseInsensitive);
        EXPECT_EQ(nomes.join(u' ').toStdString(),
                  QDir(envio.pasta).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase).join(u' ').toStdString());
    }
}

} // namespace
