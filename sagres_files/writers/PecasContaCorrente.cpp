#include "sagres_files/writers/PecasContaCorrente.h"

#include "pcasp/catalogo/TabelaContaCorrente.h"
#include "sagres_files/skeleton/ExcessoCampo.h"
#include "sagres_files/skeleton/LinhaConsulta.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <optional>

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
    QString fonte;  ///< the column the piece is read from, as SQL reads it (upper case)
    int largura;
    Forma forma;
    /// Whether the catalogue may also take it as stored (an operand that is
    /// the column alone); a padded piece is recognised in any case.
    bool comoArmazenada;
    QString coluna; ///< the column that carries it beside the code
    QString nome;   ///< its name in the error log
    Origem origem;
};

const Peca todas[] = {
    {u"CONDIA_TCE.NDOC"_s, 7, Forma::Zeros, false, u"CC_DOCUMENTO"_s, u"DOCUMENTO"_s, Origem::Lancamento},
    {u"CONDIA_TCE.NUMLIQ"_s, 7, Forma::Zeros, false, u"CC_LIQUIDACAO"_s, u"LIQUIDAÇÃO"_s, Origem::Lancamento},
    // Taken as stored by the catalogue: a bank "1" would move the agency and
    // the account two places.
    {u"DESCON.BANCO"_s, 3, Forma::Zeros, true, u"CC_BANCO"_s, u"BANCO"_s, Origem::Conta},
    {u"DESCON.AGENCIA"_s, 6, Forma::Zeros, false, u"CC_AGENCIA"_s, u"AGÊNCIA"_s, Origem::Conta},
    {u"CONDIA_TCE.CONTA"_s, 13, Forma::Zeros, false, u"CC_CONTA"_s, u"CONTA BANCÁRIA"_s, Origem::Conta},
    // A year leads the liquidation's code and the programme's: a year "19"
    // would move the pieces after it two places.
    {u"CONDIA_TCE.ANO_DOC"_s, 4, Forma::Ano, true, u"CC_ANO_DOCUMENTO"_s, u"ANO DO DOCUMENTO"_s, Origem::Lancamento},
    {u"CONDIA_TCE.EXERC_COMPET"_s, 4, Forma::Ano, true, u"CC_EXERCICIO"_s, u"EXERCÍCIO DE COMPETÊNCIA"_s,
     Origem::Lancamento},
    // The programme and its action taken as stored would give programme 1
    // with action 2001 and programme 12 with action 001 one code: each is
    // padded to 4, as the budget's code pads them.
    {u"CONDIA_TCE.CDPROGRAMA"_s, 4, Forma::Zeros, true, u"CC_PROGRAMA"_s, u"PROGRAMA"_s, Origem::Lancamento},
    {u"CONDIA_TCE.CDPROJATIV"_s, 4, Forma::Zeros, true, u"CC_ACAO"_s, u"AÇÃO"_s, Origem::Lancamento},
};

/// An operand of the code that is a piece: the piece and its value before
/// padding, as the catalogue writes it.
struct Operando {
    const Peca *peca;
    QString valor;
};

/// The operands of the code's concatenation ("a||b||c"), each as written:
/// a "||" inside parentheses or quotes belongs to its operand.
QStringList operandos(const QString &expressao)
{
    return partesForaDeParenteses(expressao, u"||");
}

/// Whether the parenthesis opened at the start of `texto` is the one that
/// closes at its end.
bool envolveTudo(const QString &texto)
{
    return texto.startsWith(u'(') && fechaParentese(texto, 0) == texto.size() - 1;
}

/// The text without its blanks at the ends and the parentheses that enclose
/// all of it.
QString semParenteses(QString texto)
{
    texto = texto.trimmed();
    while (envolveTudo(texto))
        texto = texto.mid(1, texto.size() - 2).trimmed();
    return texto;
}

/// The text as SQL reads it, for comparing two spellings of one expression:
/// blanks outside quotes dropped and letters outside quotes upper-cased.
QString lida(const QString &texto)
{
    QString r;
    bool emAspas = false;
    for (const QChar c : semParenteses(texto)) {
        if (c == u'\'')
            emAspas = !emAspas;
        if (emAspas || c == u'\'')
            r += c;
        else if (!c.isSpace())
            r += c.toUpper();
    }
    return r;
}

/// The one column ("TABLE.COLUMN", upper case) the expression reads; empty
/// when it reads none or several.
QString colunaLida(const QString &expressao)
{
    static const QRegularExpression literal(u"'[^']*'"_s);
    static const QRegularExpression coluna(u"\\b([A-Za-z_][A-Za-z0-9_$]*)\\s*\\.\\s*([A-Za-z_][A-Za-z0-9_$]*)\\b"_s);
    const QString semLiterais = QString(expressao).replace(literal, u"''"_s);
    QString lidaUnica;
    for (auto m = coluna.globalMatch(semLiterais); m.hasNext();) {
        const auto achada = m.next();
        const QString nome = (achada.captured(1) + u'.' + achada.captured(2)).toUpper();
        if (!lidaUnica.isEmpty() && lidaUnica != nome)
            return QString();
        lidaUnica = nome;
    }
    return lidaUnica;
}

/// The arguments of the call `operando` is whole (the function's name and
/// its opening parenthesis matched by `inicio`), however spaced or wrapped in
/// parentheses; none when it is something else.
std::optional<QStringList> argumentosDaChamada(const QString &operando, const QRegularExpression &inicio)
{
    const QString texto = semParenteses(operando);
    const auto m = inicio.match(texto);
    if (!m.hasMatch() || !envolveTudo(texto.mid(m.capturedEnd() - 1)))
        return std::nullopt;
    return partesForaDeParenteses(texto.mid(m.capturedEnd(), texto.size() - m.capturedEnd() - 1), u",");
}

/// The zero padding that cuts, RIGHT('0…0'||valor, largura), however it is
/// spaced or cased: its value and width.
std::optional<std::pair<QString, int>> preenchimentoQueCorta(const QString &operando)
{
    static const QRegularExpression inicio(u"^RIGHT\\s*\\("_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression zeros(u"^'0+'$"_s);
    const auto chamada = argumentosDaChamada(operando, inicio);
    if (!chamada)
        return std::nullopt;
    const QStringList &argumentos = *chamada;
    bool numero = false;
    const int largura = argumentos.size() == 2 ? argumentos[1].trimmed().toInt(&numero) : 0;
    QStringList partes =
        argumentos.isEmpty() ? QStringList() : partesForaDeParenteses(semParenteses(argumentos[0]), u"||");
    if (!numero || partes.size() < 2 || !zeros.match(partes.takeFirst().trimmed()).hasMatch())
        return std::nullopt;
    return std::pair(partes.join(u"||"_s).trimmed(), largura);
}

/// The piece an operand is, or none: a zero padding of the piece's column to
/// its width, or the column as stored where the catalogue takes it so.
std::optional<Operando> pecaDe(const QString &operando)
{
    if (const auto preenchido = preenchimentoQueCorta(operando)) {
        const QString fonte = colunaLida(preenchido->first);
        for (const Peca &p : todas)
            if (p.fonte == fonte && p.largura == preenchido->second)
                return Operando{&p, preenchido->first};
        return std::nullopt;
    }
    const QString texto = lida(operando);
    for (const Peca &p : todas)
        if (p.comoArmazenada && p.fonte == texto)
            return Operando{&p, operando.trimmed()};
    return std::nullopt;
}

/// The value without the catalogue's own removals of a separator
/// (REPLACE(x, '-', '')): the padding drops every separator anyway, and the
/// engine would work the removal out again at each step of the padding.
QString semRemocaoDeSeparador(QString valor)
{
    static const QRegularExpression inicio(u"^REPLACE\\s*\\("_s, QRegularExpression::CaseInsensitiveOption);
    for (;;) {
        const auto argumentos = argumentosDaChamada(valor, inicio);
        if (!argumentos)
            return valor;
        // Only REPLACE(x, '<separator>', ''): any other replacement changes the value.
        const QString busca = argumentos->value(1).trimmed();
        if (argumentos->size() != 3 || argumentos->at(2).trimmed() != u"''"_s || busca.size() != 3
            || !busca.startsWith(u'\'') || !busca.endsWith(u'\'') || !excesso::Separador(busca.mid(1, 1)))
            return valor;
        valor = argumentos->at(0).trimmed();
    }
}

/// The piece's value as the line reads it, before any padding.
QString lido(const Operando &o)
{
    return o.peca->forma == Forma::Zeros ? semRemocaoDeSeparador(o.valor) : o.valor;
}

/// The piece whole from `valor` (its value as read): padded, or as stored.
QString inteira(const Peca &p, const QString &valor)
{
    return p.forma == Forma::Zeros ? excesso::ZerosSql(valor, p.largura) : valor;
}

QString inteira(const Operando &o)
{
    return inteira(*o.peca, lido(o));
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
        if (const auto o = pecaDe(operando))
            operando = inteira(*o);
    }
    return partes.join(u"||"_s);
}

namespace {

/// The pieces `expressao` (the catalogue's text) has, as it writes them.
std::vector<Operando> pecasDe(const QString &expressao)
{
    std::vector<Operando> pecas;
    for (const QString &operando : expressao.isEmpty() ? QStringList() : operandos(expressao))
        if (const auto o = pecaDe(operando))
            pecas.push_back(*o);
    return pecas;
}

/// The operand of `pecas` that is `p`, if any.
const Operando *operandoDa(const std::vector<Operando> &pecas, const Peca &p)
{
    const Operando *achado = nullptr;
    for (const Operando &o : pecas)
        if (o.peca == &p)
            achado = &o;
    return achado;
}

const QString nula = u"CAST(NULL AS VARCHAR(20))"_s;

/// One select item per piece column: `valor` of the piece the code has,
/// NULL for the others.
QString itens(const QString &expressao, const std::function<QString(const Operando &)> &valor)
{
    const std::vector<Operando> pecas = pecasDe(expressao);
    QString itens;
    for (const Peca &p : todas) {
        const Operando *o = operandoDa(pecas, p);
        itens += (o ? valor(*o) : nula) + u" AS "_s + p.coluna + u", "_s;
    }
    return itens;
}

} // namespace

QString Colunas(const QString &expressao)
{
    return itens(expressao, [](const Operando &o) { return inteira(o); });
}

QString ColunasLidas(const QString &expressao)
{
    return itens(expressao, lido);
}

QString Nomes()
{
    QString nomes;
    for (const Peca &p : todas)
        nomes += p.coluna + u", "_s;
    return nomes;
}

QString Completas(const QString &expressao)
{
    return itens(expressao, [](const Operando &o) { return inteira(*o.peca, o.peca->coluna); });
}

std::vector<int> Presentes(const QString &expressao)
{
    const std::vector<Operando> pecas = pecasDe(expressao);
    std::vector<int> posicoes;
    for (std::size_t i = 0; i < std::size(todas); ++i)
        if (operandoDa(pecas, todas[i]))
            posicoes.push_back(int(i) + 1);
    return posicoes;
}

int Quantidade()
{
    return int(std::size(todas));
}

std::vector<VerificacaoLinha> Verificacoes(const VerificacaoLinha::Chave &entrada, const QString &solucaoLancamento,
                                           const QString &solucaoConta)
{
    std::vector<VerificacaoLinha> verificacoes;
    for (const Peca &peca : todas) {
        const Peca *p = &peca;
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
