#include "sagres_query/http/ClienteSagres.h"
#include "sagres_query/http/ErroConsulta.h"
#include "sagres_query/kinds/TipoListagem.h"
#include "tests/sagres_query/Respostas.h"
#include "tools/sagresstub/ServidorSagres.h"

#include <QTcpServer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray token = "7C2A6B90-1F3D-4E85-A9C4-D06B2E5F8317";

/// The stand-in on a loopback port and a client pointed at it.
class ClienteSagresTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(servidor.escuta(), 0); }

    ClienteSagres cliente(int tempoLimiteMs = 5000) const
    {
        return ClienteSagres({servidor.urlBase(), QString::fromLatin1(token)}, tempoLimiteMs);
    }
    static ClienteSagres::Consulta periodo(const QString &unidade = u"201001"_s)
    {
        return {{u"codUnidadeGestora"_s, unidade}, {u"dataMinima"_s, u"2019-01-01"_s}, {u"dataMaxima"_s, u"2019-01-31"_s}};
    }
    QString erroDe(const ClienteSagres &c, const ClienteSagres::Consulta &consulta = periodo()) const
    {
        try {
            c.get(u"/api/v1/empenhos"_s, consulta);
        } catch (const ErroConsulta &erro) {
            return erro.mensagem();
        }
        return QString();
    }

    ServidorSagres servidor{testsupport::pastaRespostas(), token};
};

} // namespace

TEST_F(ClienteSagresTest, everyKindSendsItsPathQueryInOrderAndHeaders)
{
    for (const TipoListagem &tipo : TiposListagem()) {
        ClienteSagres::Consulta consulta = periodo();
        if (tipo.tipoEnvio)
            consulta.emplace_back(u"tipoEnvio"_s, u"mensal"_s);
        const RespostaServico resposta = cliente().get(tipo.recurso, consulta);
        EXPECT_EQ(resposta.status, 200);
        EXPECT_EQ(resposta.corpo, testsupport::respostaDe(tipo.recurso));
        const ServidorSagres::Pedido &pedido = servidor.pedidos().back();
        EXPECT_EQ(pedido.alvo, tipo.recurso.toLatin1()
                                   + "?codUnidadeGestora=201001&dataMinima=2019-01-01&dataMaxima=2019-01-31"
                                   + (tipo.tipoEnvio ? "&tipoEnvio=mensal" : ""));
        EXPECT_EQ(pedido.cabecalho("AuthToken"), token);
        EXPECT_EQ(pedido.cabecalho("Accept"), ClienteSagres::accept);
        EXPECT_EQ(pedido.cabecalho("Accept-Charset"), ClienteSagres::acceptCharset);
    }
    EXPECT_EQ(servidor.pedidos().size(), 17u);
}

TEST_F(ClienteSagresTest, queryValuesArePercentEncoded)
{
    EXPECT_EQ(ClienteSagres::alvo(u"/api/v1/empenhos"_s, periodo(u"20 - A"_s)),
              "/api/v1/empenhos?codUnidadeGestora=20%20-%20A&dataMinima=2019-01-01&dataMaxima=2019-01-31");
    cliente().get(u"/api/v1/empenhos"_s, periodo(u"1&x=2#"_s));
    EXPECT_EQ(servidor.pedidos().back().alvo,
              "/api/v1/empenhos?codUnidadeGestora=1%26x%3D2%23&dataMinima=2019-01-01&dataMaxima=2019-01-31");
}

TEST_F(ClienteSagresTest, anErrorStatusStillHandsTheBodyBack)
{
    servidor.falha = ServidorSagres::Falha::Erro500;
    const RespostaServico resposta = cliente().get(u"/api/v1/empenhos"_s, periodo());
    EXPECT_EQ(resposta.status, 500);
    EXPECT_TRUE(resposta.corpo.contains("Erro interno"));
}

TEST_F(ClienteSagresTest, closedPortAndSilentServerEndInAnError)
{
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    const quint16 porta = livre.serverPort();
    livre.close();
    const QString fechada = erroDe(ClienteSagres({u"http://127.0.0.1:%1"_s.arg(porta), QString::fromLatin1(token)}));
    EXPECT_TRUE(fechada.startsWith(u"Não foi possível conectar ao servidor do Tribunal"_s)) << fechada.toStdString();

    servidor.falha = ServidorSagres::Falha::Lenta;
    servidor.atrasoMs = 3000;
    EXPECT_EQ(erroDe(cliente(200)), u"O servidor do Tribunal não respondeu a tempo."_s);
}

TEST_F(ClienteSagresTest, redirectToAnotherPortIsNotFollowedAndTheTokenStaysHere)
{
    ServidorSagres outro(testsupport::pastaRespostas(), token);
    ASSERT_NE(outro.escuta(), 0);
    servidor.falha = ServidorSagres::Falha::Redireciona;
    servidor.portaRedirecionamento = outro.serverPorts().value(0);
    const QString erro = erroDe(cliente());
    EXPECT_TRUE(erro.contains(u"redirecionou a consulta para outro endereço"_s)) << erro.toStdString();
    EXPECT_FALSE(erro.contains(QString::fromLatin1(token)));
    EXPECT_TRUE(outro.pedidos().empty());
}

TEST_F(ClienteSagresTest, redirectOnTheSameServerIsFollowed)
{
    servidor.falha = ServidorSagres::Falha::RedirecionaLocal;
    const RespostaServico resposta = cliente().get(u"/api/v1/empenhos"_s, periodo());
    EXPECT_EQ(resposta.status, 200);
    ASSERT_GE(servidor.pedidos().size(), 2u);
    EXPECT_TRUE(servidor.pedidos().back().alvo.endsWith("&r=1"));
}

TEST(ConfiguracaoServico, onlyHttpsOrLoopbackAddressesAreAccepted)
{
    const std::vector<std::pair<QString, bool>> casos = {
        {u"https://sagres.example.gov.br"_s, true},
        {u"https://sagres.example.gov.br/"_s, true},
        {u"http://127.0.0.1:8080"_s, true},
        {u"http://localhost:8080"_s, true},
        {u"http://[::1]:8080"_s, true},
        {u"http://sagres.example.gov.br"_s, false},
        {u"ftp://127.0.0.1"_s, false},
        {u"https://sagres.example.gov.br/api"_s, false},
        {u"https://user:senha@sagres.example.gov.br"_s, false},
        {u"https://sagres.example.gov.br?x=1"_s, false},
        {u"sagres.example.gov.br"_s, false},
    };
    for (const auto &[url, aceita] : casos) {
        const ConfiguracaoServico configuracao{url, QString::fromLatin1(token)};
        if (aceita) {
            EXPECT_NO_THROW(configuracao.urlValidada()) << url.toStdString();
        } else {
            EXPECT_THROW(configuracao.urlValidada(), ErroConsulta) << url.toStdString();
        }
    }
}

TEST(ConfiguracaoServico, environmentOverridesTheDefaults)
{
    qunsetenv("PRAVOLT_SAGRES_URL");
    qunsetenv("PRAVOLT_SAGRES_TOKEN");
    const ConfiguracaoServico padrao = ConfiguracaoServico::le();
    EXPECT_EQ(padrao.token, ConfiguracaoServico::tokenPadrao);
    EXPECT_TRUE(padrao.urlBase.startsWith(u"https://"_s));
    qputenv("PRAVOLT_SAGRES_URL", "http://127.0.0.1:9");
    qputenv("PRAVOLT_SAGRES_TOKEN", "outro");
    const ConfiguracaoServico lida = ConfiguracaoServico::le();
    qunsetenv("PRAVOLT_SAGRES_URL");
    qunsetenv("PRAVOLT_SAGRES_TOKEN");
    EXPECT_EQ(lida.urlBase, u"http://127.0.0.1:9"_s);
    EXPECT_EQ(lida.token, u"outro"_s);
}
