#include "sagres_files/writers/PecasContaCorrente.h"

#include "pcasp/catalogo/TabelaContaCorrente.h"
#include "sagres_files/skeleton/ExcessoCampo.h"
#include "sagres_files/skeleton/LinhaConsulta.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace pecas {

namespace {

/// Where a piece is corrected.
enum class Origem { Lancamento, Conta };

/// How a piece goes into the code.
enum class Forma {
    /// Zero-padded to its width; a longer piece is rejected.
    Zeros,
    /// A year, as stored: zeros would not make "19" the year 2019, so a year
    /// of any other width is rejected.
    Ano,
};

struct Peca {
    QString texto;  ///< the catalogue's operand of the piece (a padding that cuts, or the column as stored)
    QString valor;  ///< the piece before padding
    int largura;
    Forma forma;
    QString coluna; ///< the column that carries it beside the code
    QString nome;   ///< its name in the error log
    Origem origem;
};

// A piece may be written by several texts (the account before and from 2017);
// the column is the same.
const Peca todas[] = {
    {u"RIGHT('0000000'||CONDIA_TCE.NDOC,7)"_s, u"CONDIA_TCE.NDOC"_s, 7, Forma::Zeros, u"CC_DOCUMENTO"_s,
     u"DOCUMENTO"_s, Origem::Lancamento},
    {u"RIGHT('0000000'||CONDIA_TCE.NUMLIQ,7)"_s, u"CONDIA_TCE.NUMLIQ"_s, 7, Forma::Zeros, u"CC_LIQUIDACAO"_s,
     u"LIQUIDAÇÃO"_s, Origem::Lancamento},
    // Taken as stored by the catalogue: a bank "1" would move the agency and
    // the account two places.
    {u"DESCON.BANCO"_s, u"DESCON.BANCO"_s, 3, Forma::Zeros, u"CC_BANCO"_s, u"BANCO"_s, Origem::Conta},
    {u"RIGHT('000000'||replace(DESCON.AGENCIA, '-', ''),6)"_s, u"replace(DESCON.AGENCIA, '-', '')"_s, 6,
     Forma::Zeros, u"CC_AGENCIA"_s, u"AGÊNCIA"_s, Origem::Conta},
    {u"RIGHT('0000000000000'||replace(CONDIA_TCE.CONTA, '-', ''),13)"_s, u"replace(CONDIA_TCE.CONTA, '-', '')"_s, 13,
     Forma::Zeros, u"CC_CONTA"_s, u"CONTA BANCÁRIA"_s, Origem::Conta},
    {u"RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)"_s, u"CONDIA_TCE.CONTA"_s, 13, Forma::Zeros, u"CC_CONTA"_s,
     u"CONTA BANCÁRIA"_s, Origem::Conta},
    // A year leads the liquidation's code and the programme's: a year "19"
    // would move the pieces after it two places.
    {u"CONDIA_TCE.ANO_DOC"_s, u"CONDIA_TCE.ANO_DOC"_s, 4, Forma::Ano, u"CC_ANO_DOCUMENTO"_s, u"ANO DO DOCUMENTO"_s,
     Origem::Lancamento},
    {u"CONDIA_TCE.EXERC_COMPET"_s, u"CONDIA_TCE.EXERC_COMPET"_s, 4, Forma::Ano, u"CC_EXERCICIO"_s,
     u"EXERCÍCIO DE COMPETÊNCIA"_s, Origem::Lancamento},
    // The programme and its action taken as stored would give programme 1
    // with action 2001 and programme 12 with action 001 one code: each is
    // padded to 4, as the budget's code pads them.
    {u"CONDIA_TCE.CDPROGRAMA"_s, u"CONDIA_TCE.CDPROGRAMA"_s, 4, Forma::Zeros, u"CC_PROGRAMA"_s, u"PROGRAMA"_s,
     Origem::Lancamento},
    {u"CONDIA_TCE.CDPROJATIV"_s, u"CONDIA_TCE.CDPROJATIV"_s, 4, Forma::Zeros, u"CC_ACAO"_s, u"AÇÃO"_s,
     Origem::Lancamento},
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

/// The operands of the code's concatenation ("a||b||c"), each as written:
/// a "||" inside parentheses or quotes belongs to its operand.
QStringList operandos(const QString &expressao)
{
    return partesForaDeParenteses(expressao, u"||");
}

/// The piece an operand is, or none.
const Peca *pecaDe(const QString &operando)
{
    const QString texto = operando.trimmed();
    const auto p = std::find_if(std::begin(todas), std::end(todas), [&](const Peca &x) { return x.texto == texto; });
    return p == std::end(todas) ? nullptr : p;
}

/// The piece whole: padded, or as stored.
QString inteira(const Peca &p)
{
    return p.forma == Forma::Zeros ? excesso::ZerosSql(p.valor, p.largura) : p.valor;
}

/// Whether the piece's text cannot stand in the code at its width.
bool naoCabe(const Peca &p, const QString &texto)
{
    return excesso::Excede(texto, p.largura) || (p.forma == Forma::Ano && texto.trimmed().size() < p.largura);
}

/// The piece's text as the error log shows it.
QString mostrado(const QString &texto)
{
    return texto.trimmed().isEmpty() ? u"EM BRANCO"_s : texto.trimmed();
}

QString erro(const Peca &p, const QString &texto)
{
    const QString campo = p.nome + u" DA CONTA CORRENTE"_s;
    if (excesso::Excede(texto, p.largura))
        return excesso::Erro(texto, campo, p.largura);
    return u"VALOR "_s + mostrado(texto) + u" NÃO PREENCHE O TAMANHO DO CAMPO "_s + campo + u" ("_s
           + QString::number(p.largura) + u" CARACTERES)"_s;
}

} // namespace

QString SemCorte(const QString &expressao)
{
    QStringList partes = operandos(expressao);
    for (QString &operando : partes) {
        if (const Peca *p = pecaDe(operando))
            operando.replace(p->texto, inteira(*p));
    }
    return partes.join(u"||"_s);
}

QString Colunas(const QString &expressao)
{
    const QStringList partes = expressao.isEmpty() ? QStringList() : operandos(expressao);
    QString itens;
    for (const Peca *coluna : porColuna()) {
        QString item = u"CAST(NULL AS VARCHAR(20))"_s;
        for (const QString &operando : partes) {
            if (const Peca *p = pecaDe(operando); p && p->coluna == coluna->coluna)
                item = inteira(*p);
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

std::vector<VerificacaoLinha> Verificacoes(const VerificacaoLinha::Chave &entrada, const QString &solucaoLancamento,
                                           const QString &solucaoConta)
{
    std::vector<VerificacaoLinha> verificacoes;
    for (const Peca *p : porColuna()) {
        const QString coluna = p->coluna;
        VerificacaoLinha v(
            [p, coluna](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
                return !l.valor(coluna).isNull() && naoCabe(*p, l.texto(coluna));
            },
            [entrada, p, coluna](const LinhaConsulta &l, TDM_GeraArquivoTXT &m) {
                return entrada(l, m) + p->nome + u": "_s + mostrado(l.texto(coluna));
            },
            QString(), p->origem == Origem::Lancamento ? solucaoLancamento : solucaoConta);
        v.textoErro = [p, coluna](const LinhaConsulta &l, TDM_GeraArquivoTXT &) { return erro(*p, l.texto(coluna)); };
        verificacoes.push_back(std::move(v));
    }
    return verificacoes;
}

} // namespace pecas
