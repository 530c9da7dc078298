// The keys the court reads that the source leaves out (linhas_dificeis,
// 85_chaves_ausentes.sql): a commitment without number, an order without
// sequence, a retention of a commitment not registered, a receipt of an
// entity not registered. Each row is written with its amount and rejected
// naming it; its key is never sent as zeros, and it is never dropped.
#include "tests/sagres_files/writers/Conservacao.h"

#include "sagres_files/writers/EscritoresEmpenho.h"
#include "sagres_files/writers/EscritoresLiquidacao.h"
#include "sagres_files/writers/EscritoresPagamento.h"
#include "sagres_files/writers/EscritoresReceita.h"
#include "sagres_files/writers/EscritoresRetencao.h"

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

/// A row whose key the record cannot carry: the file, where the key and the
/// amount lie in its record, the amount (no other record without key has
/// it), and the error log's row naming it ("TIPO|ID|ERRO").
struct ChaveAusente {
    DescricaoEscritor (*escritor)();
    QString arquivo;
    int largura;
    int chave;
    int valor;
    QString quantia;
    QString erro;
};

const QString semNumero = u"|EMPENHO SEM NÚMERO, PKEMP: 8601|NÚMERO DO EMPENHO NÃO INFORMADO"_s;
const QString semSequencia = u"SEQUÊNCIA DA ORDEM DE PAGAMENTO NÃO INFORMADA"_s;
const QString semEmpenho = u"EMPENHO (PKEMP): 8699|EMPENHO DA RETENÇÃO INEXISTENTE NO CADASTRO DE EMPENHOS"_s;

const ChaveAusente chavesAusentes[] = {
    {EscritorEmpenhos, u"Empenhos.txt"_s, 639, 53, 69, u"0000000001111,00"_s, u"EMPENHOS"_s + semNumero},
    {EscritorLiquidacao, u"Liquidacao.txt"_s, 166, 15, 134, u"0000000001111,00"_s, u"LIQUIDACAO"_s + semNumero},
    {EscritorPagamentos, u"Pagamentos.txt"_s, 125, 15, 37, u"0000000001111,00"_s, u"PAGAMENTOS"_s + semNumero},
    {EscritorPagamentosRestos, u"PagamentosRestos.txt"_s, 125, 22, 37, u"0000000000300,00"_s,
     u"PAGAMENTOS RESTOS|ORDEM DE PAGAMENTO: 8602|"_s + semSequencia},
    {EscritorEstornoPagamentoRestos, u"EstornoPagamentoRestos.txt"_s, 187, 29, 165, u"0000000000050,00"_s,
     u"ESTORNO PAGAMENTO RESTOS|ORDEM DE PAGAMENTO: 8603|"_s + semSequencia},
    {EscritorRetencao, u"Retencao.txt"_s, 52, 15, 29, u"0000000000045,00"_s,
     u"RETENCAO|RETENÇÃO: 8604, "_s + semEmpenho},
    {EscritorEstornoRetencao, u"EstornoRetencao.txt"_s, 59, 15, 37, u"0000000000005,00"_s,
     u"ESTORNO RETENCAO|RETENÇÃO: 8605, "_s + semEmpenho},
};

class ConservacaoChaves : public Conservacao {
protected:
    /// March of every entity at once, as a consolidated run reads it.
    void rodaConsolidado(std::initializer_list<Escritor> escritores)
    {
        preparaRodada(3, escritores);
        inst.tela->edempresa.defineTexto(u"1"_s);
        inst.tela->edunidade.defineTexto(u"201045"_s);
        inst.tela->chconsolidado.defineMarcado(true);
        ArquivosGerados guarda(*inst.modulo);
        inst.modulo->_Gerar();
        m_consolidado = guarda.arquivos();
    }
    /// The records of the consolidated run's file whose field (`inicio`, 7)
    /// is `numero`.
    QStringList consolidados(const QString &arquivo, int inicio, const QString &numero) const
    {
        QStringList r;
        for (const QString &l : m_consolidado.value(inst.modulo->Valores.prefixoNome + arquivo))
            if (l.mid(inicio, 7) == numero)
                r << l;
        return r;
    }

private:
    QMap<QString, QStringList> m_consolidado;
};

TEST_F(ConservacaoChaves, aRowWithoutTheKeyTheCourtReadsIsWrittenBlankAndRejectedNamingIt)
{
    rodaEntidade(3, u"1"_s, u"201045"_s,
                 {EscritorEmpenhos, EscritorLiquidacao, EscritorPagamentos, EscritorPagamentosRestos,
                  EscritorEstornoPagamentoRestos, EscritorRetencao, EscritorEstornoRetencao});
    const QStringList e = erros();
    for (const ChaveAusente &c : chavesAusentes) {
        SCOPED_TRACE(c.arquivo.toStdString());
        QStringList semChave;
        for (const QString &r : registrosGerados(c.arquivo, c.largura)) {
            EXPECT_NE(r.mid(c.chave, 7), u"0000000"_s) << "a missing key sent as zeros: " << r.toStdString();
            if (r.mid(c.chave, 7).trimmed().isEmpty() && r.mid(c.valor, 16) == c.quantia)
                semChave << r;
        }
        EXPECT_EQ(semChave.size(), 1) << "the row without key, written once with its amount";
        EXPECT_TRUE(e.contains(c.erro)) << e.join(u'\n').toStdString();
    }
}

TEST_F(ConservacaoChaves, aConsolidatedRunRejectsTheReceiptsOfAnEntityNotRegisteredRatherThanDroppingThem)
{
    rodaConsolidado({EscritorReceitaExtra, EscritorEstornoReceitaExtra});
    const QStringList receita = consolidados(u"ReceitaExtra.txt"_s, 6, u"0008606"_s);
    ASSERT_EQ(receita.size(), 1);
    EXPECT_EQ(receita[0].mid(71, 16), u"0000000000100,00"_s);
    const QStringList estorno = consolidados(u"EstornoReceitaExtra.txt"_s, 13, u"0008607"_s);
    ASSERT_EQ(estorno.size(), 1);
    EXPECT_EQ(estorno[0].mid(28, 16), u"0000000000030,00"_s);
    EXPECT_TRUE(erros().contains(u"RELACIONAMENTO RECEITA EXTRA|FICHA: 8690|ENTIDADE DA FICHA DA RECEITA INEXISTENTE "
                                 u"NO CADASTRO DE ENTIDADES"_s))
        << erros().join(u'\n').toStdString();
}

} // namespace
