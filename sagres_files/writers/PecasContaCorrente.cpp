#include "sagres_files/writers/PecasContaCorrente.h"

#include "sagres_files/skeleton/ExcessoCampo.h"
#include "sagres_files/skeleton/LinhaConsulta.h"

using namespace Qt::Literals::StringLiterals;

namespace pecas {

namespace {

enum class Origem { Documento, Conta };

struct Peca {
    QString corte;  ///< the catalogue's text that pads the piece (and cuts it)
    QString valor;  ///< the piece before padding
    int largura;
    QString coluna; ///< the column that carries it beside the code
    QString nome;   ///< its name in the error log
    Origem origem;  ///< where it is corrected
};

// A piece may be cut by several texts (the account before and from 2017);
// the column is the same.
const Peca todas[] = {
    {u"RIGHT('0000000'||CONDIA_TCE.NDOC,7)"_s, u"CONDIA_TCE.NDOC"_s, 7, u"CC_DOCUMENTO"_s, u"DOCUMENTO"_s,
     Origem::Documento},
    {u"RIGHT('0000000'||CONDIA_TCE.NUMLIQ,7)"_s, u"CONDIA_TCE.NUMLIQ"_s, 7, u"CC_LIQUIDACAO"_s, u"LIQUIDAÇÃO"_s,
     Origem::Documento},
    // Taken as stored by the catalogue: a bank "1" would move the agency and
    // the account two places.
    {u"DESCON.BANCO"_s, u"DESCON.BANCO"_s, 3, u"CC_BANCO"_s, u"BANCO"_s, Origem::Conta},
    {u"RIGHT('000000'||replace(DESCON.AGENCIA, '-', ''),6)"_s, u"replace(DESCON.AGENCIA, '-', '')"_s, 6,
     u"CC_AGENCIA"_s, u"AGÊNCIA"_s, Origem::Conta},
    {u"RIGHT('0000000000000'||replace(CONDIA_TCE.CONTA, '-', ''),13)"_s, u"replace(CONDIA_TCE.CONTA, '-', '')"_s, 13,
     u"CC_CONTA"_s, u"CONTA BANCÁRIA"_s, Origem::Conta},
    {u"RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)"_s, u"CONDIA_TCE.CONTA"_s, 13, u"CC_CONTA"_s,
     u"CONTA BANCÁRIA"_s, Origem::Conta},
};

/// The pieces of one column each: the first text naming it stands for it.
std::vector<const Peca *> porColuna()
{
    std::vector<const Peca *> colunas;
    for (const Peca &p : todas) {
        if (std::none_of(colunas.begin(), colunas.end(), [&](const Peca *c) { return c->coluna == p.coluna; }))
            colunas.push_back(&p);
    }
    return colunas;
}

/// Blanks at a piece's end do not count, as in a field.
bool excede(const QString &texto, int largura)
{
    qsizetype fim = texto.size();
    while (fim > largura && texto[fim - 1] == u' ')
        --fim;
    return fim > largura;
}

} // namespace

QString ZerosSemCorte(const QString &valor, int largura)
{
    const QString n = QString::number(largura);
    return u"RIGHT('"_s + QString(largura, u'0') + u"'||"_s + valor + u", MAXVALUE("_s + n
           + u", CHAR_LENGTH(TRIM(LEADING '0' FROM "_s + valor + u"))))"_s;
}

QString SemCorte(QString expressao)
{
    const QString original = expressao;
    for (const Peca &p : todas) {
        if (original.contains(p.corte))
            expressao.replace(p.corte, ZerosSemCorte(p.valor, p.largura));
    }
    return expressao;
}

QString Colunas(const QString &expressao)
{
    QString itens;
    for (const Peca *coluna : porColuna()) {
        QString item = u"CAST(NULL AS VARCHAR(20))"_s;
        for (const Peca &p : todas) {
            if (p.coluna == coluna->coluna && !expressao.isEmpty() && expressao.contains(p.corte))
                item = ZerosSemCorte(p.valor, p.largura);
        }
        itens += item + u" AS "_s + coluna->coluna + u", "_s;
    }
    return itens;
}

QString Nomes()
{
    QString nomes;
    for (const Peca *coluna : porColuna())
        nomes += coluna->coluna + u", "_s;
    return nomes;
}

int Quantidade()
{
    return int(porColuna().size());
}

std::vector<VerificacaoLinha> Verificacoes(const VerificacaoLinha::Chave &entrada, const QString &solucaoDocumento,
                                           const QString &solucaoConta)
{
    std::vector<VerificacaoLinha> verificacoes;
    for (const Peca *p : porColuna()) {
        const QString coluna = p->coluna;
        const int largura = p->largura;
        const QString nome = p->nome;
        VerificacaoLinha v(
            [coluna, largura](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
                return !l.valor(coluna).isNull() && excede(l.texto(coluna), largura);
            },
            [entrada, coluna, nome](const LinhaConsulta &l, TDM_GeraArquivoTXT &m) {
                return entrada(l, m) + nome + u": "_s + l.texto(coluna).trimmed();
            },
            QString(), p->origem == Origem::Documento ? solucaoDocumento : solucaoConta);
        v.textoErro = [coluna, largura, nome](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
            return excesso::Erro(l.texto(coluna), nome + u" DA CONTA CORRENTE"_s, largura);
        };
        verificacoes.push_back(std::move(v));
    }
    return verificacoes;
}

} // namespace pecas
