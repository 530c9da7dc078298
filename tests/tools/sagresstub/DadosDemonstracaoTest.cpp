/*
 * Checks the demo fixture files and the server that answers from them. The first test builds, for
 * each fixture file and each of the 24 unit-and-month queries, a FiltroPedido from the query path,
 * and compares its verdict on every row with one worked out by hand. The second test scans the raw
 * text of every file for leftover markers. The third test starts ServidorSagres on the fixture
 * folder and sends real HTTP requests to it through the pede helper. It checks the reply with
 * filtraPorPedido switched on and then off.
 */
#include "tools/sagresstub/FiltroPedido.h"
#include "tools/sagresstub/ServidorSagres.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The same token is given to the server and sent as the AuthToken header of every request, so
// requests are answered.
const QByteArray token = "7C2A6B90-1F3D-4E85-A9C4-D06B2E5F8317";
// Every row of every file must belong to one of these two units, or the count check in the first
// test fails.
const QStringList unidades = {u"201045"_s, u"201046"_s};

QString pastaDemo()
{
    return QStringLiteral(PRAVOLT_SOURCE_DIR "/fixtures/sagres_demo");
}

QJsonArray linhasDe(const QString &arquivo)
{
    QFile f(QDir(pastaDemo()).filePath(arquivo));
    // An unreadable file or a body that is not a JSON array gives an empty array, which the
    // callers then reject or compare against.
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).array() : QJsonArray();
}

/// The query the listing screens send for one unit and one month of 2019.
QByteArray alvo(const QString &tipo, const QString &unidade, int mes)
{
    const QDate inicio(2019, mes, 1);
    // For example, mes 2 gives dataMinima=2019-02-01 and dataMaxima=2019-02-28: adding one month
    // to the 1st and stepping back one day lands on the month's last day.
    return u"/api/v1/%1?codUnidadeGestora=%2&dataMinima=%3&dataMaxima=%4"_s
        .arg(tipo, unidade, inicio.toString(u"yyyy-MM-dd"_s), inicio.addMonths(1).addDays(-1).toString(u"yyyy-MM-dd"_s))
        .toLatin1();
}

/// The month of a row ("MM/AAAA", "AAAA-MM-DD" or the delivery's ano/mes).
int mesDa(const QJsonObject &linha)
{
    const QString competencia = linha.value(u"competencia"_s).toString();
    // A seven-character "MM/AAAA" value such as "03/2019" gives its first two characters, so 3.
    if (competencia.size() == 7)
        return competencia.left(2).toInt();
    // A date such as "2019-03-31" or "2019-03-01T10:30:00" gives characters 5 and 6, here "03".
    if (!competencia.isEmpty())
        return competencia.mid(5, 2).toInt();
    // A row with neither competencia nor mes yields 0, which matches no month of the loop.
    return linha.value(u"mes"_s).toInt();
}

QByteArray pede(quint16 porta, const QByteArray &caminho)
{
    QNetworkAccessManager rede;
    QNetworkRequest pedido(QUrl(u"http://127.0.0.1:%1"_s.arg(porta) + QString::fromLatin1(caminho)));
    pedido.setRawHeader("AuthToken", token);
    QNetworkReply *resposta = rede.get(pedido);
    QEventLoop espera;
    QObject::connect(resposta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    // Blocks in a local event loop until the reply finishes, so the body can be read in full
    // afterwards.
    espera.exec();
    const QByteArray corpo = resposta->readAll();
    delete resposta;
    return corpo;
}

} // namespace

// The demo's replies: each unit and month asked gets its own rows, and every
// row of a kind is listed by exactly one such query.
TEST(DadosDemonstracao, eachRowAnswersItsOwnUnitAndMonthOnly)
{
    // The list is pinned at 17 files, so adding or removing a fixture file means changing this
    // count.
    const QStringList arquivos = QDir(pastaDemo()).entryList({u"*.json"_s}, QDir::Files);
    ASSERT_EQ(arquivos.size(), 17);
    for (const QString &arquivo : arquivos) {
        SCOPED_TRACE(arquivo.toStdString());
        // Drops ".json", so "empenhos.json" becomes the endpoint path "empenhos".
        const QString tipo = arquivo.chopped(5);
        const QJsonArray todas = linhasDe(arquivo);
        ASSERT_FALSE(todas.isEmpty());
        int listadas = 0;
        for (const QString &unidade : unidades)
            for (int mes = 1; mes <= 12; ++mes) {
                const FiltroPedido filtro(alvo(tipo, unidade, mes));
                for (const QJsonValue &valor : todas) {
                    const QJsonObject linha = valor.toObject();
                    // The year is not compared here because every query built by alvo covers 2019.
                    const bool daConsulta = linha.value(u"codUnidadeGestora"_s).toString() == unidade && mesDa(linha) == mes;
                    EXPECT_EQ(filtro.aceita(linha), daConsulta) << unidade.toStdString() << " " << mes;
                    listadas += daConsulta;
                }
            }
        // Each row must be counted exactly once over the 24 queries. That means no row is left out
        // and none falls into two queries.
        EXPECT_EQ(listadas, todas.size());
    }
}

TEST(DadosDemonstracao, textsAreNoPlaceholders)
{
    for (const QString &arquivo : QDir(pastaDemo()).entryList({u"*.json"_s}, QDir::Files)) {
        QFile f(QDir(pastaDemo()).filePath(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        for (const QString &marca : {u"á1"_s, u"é2"_s, u"ç3"_s, u"\": \"Cod"_s, u"\": \"Desc"_s, u"\": \"Num"_s,
                                     u"membroDesconhecido"_s})
            EXPECT_FALSE(texto.contains(marca)) << arquivo.toStdString() << ": " << marca.toStdString();
    }
}

TEST(DadosDemonstracao, theStandInServesTheUnitAndPeriodAskedWhenToldTo)
{
    ServidorSagres servidor(pastaDemo(), token);
    servidor.filtraPorPedido = true;
    // A port of 0 is treated as the server failing to listen.
    const quint16 porta = servidor.escuta();
    ASSERT_NE(porta, 0);
    const QJsonArray marco = QJsonDocument::fromJson(pede(porta, alvo(u"empenhos"_s, u"201045"_s, 3))).array();
    ASSERT_FALSE(marco.isEmpty());
    for (const QJsonValue &linha : marco) {
        EXPECT_EQ(linha.toObject().value(u"codUnidadeGestora"_s).toString(), u"201045"_s);
        EXPECT_EQ(linha.toObject().value(u"competencia"_s).toString(), u"03/2019"_s);
    }
    // With filtering on, a month that has no rows in the file gives an empty array.
    EXPECT_TRUE(QJsonDocument::fromJson(pede(porta, alvo(u"empenhos"_s, u"201045"_s, 9))).array().isEmpty());

    // The flag is read on each request, so flipping it on the running server changes the next
    // reply. That reply is then the whole file.
    servidor.filtraPorPedido = false;
    EXPECT_EQ(QJsonDocument::fromJson(pede(porta, alvo(u"empenhos"_s, u"201045"_s, 9))).array(), linhasDe(u"empenhos.json"_s));
}
