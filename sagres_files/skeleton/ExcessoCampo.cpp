#include "sagres_files/skeleton/ExcessoCampo.h"

#include "sagres_files/skeleton/DescricaoEscritor.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace excesso {

bool Excede(const QString &texto, int largura)
{
    qsizetype fim = texto.size();
    while (fim > largura && texto[fim - 1] == u' ')
        --fim;
    return fim > largura;
}

bool Excede(const CampoRegistro &campo, const QString &texto)
{
    return campo.excesso == Excesso::Rejeita && Excede(texto, campo.largura);
}

namespace {

const char *const separadores[] = {".", "-", " "};

/// `valor` zero-padded on the left to `largura`: its zeros beyond the width go.
QString preenchimento(const QString &valor, int largura)
{
    return u"RIGHT('"_s + QString(largura, u'0') + u"'||"_s + valor + u", MAXVALUE("_s + QString::number(largura)
           + u", CHAR_LENGTH(TRIM(LEADING '0' FROM "_s + valor + u"))))"_s;
}

} // namespace

bool Separador(QStringView texto)
{
    for (const char *separador : separadores)
        if (texto == QLatin1String(separador))
            return true;
    return false;
}

QString ZerosSql(const QString &expressao, int largura)
{
    // The engine pays for every string function on every line of a month,
    // so the usual value takes the cheapest way: one without separators (the
    // engine's cheapest search tells) and no longer than the width is LPAD's
    // padding, which gives the same text.
    QString digitos = expressao;
    QStringList comSeparador;
    for (const char *separador : separadores) {
        digitos = u"REPLACE("_s + digitos + u", '"_s + QLatin1String(separador) + u"', '')"_s;
        comSeparador << u"("_s + expressao + u") CONTAINING '"_s + QLatin1String(separador) + u"'"_s;
    }
    const QString w = QString::number(largura);
    return u"CASE WHEN "_s + comSeparador.join(u" OR "_s) + u" THEN "_s + preenchimento(digitos, largura)
           + u" WHEN CHAR_LENGTH("_s + expressao + u") <= "_s + w + u" THEN LPAD("_s + expressao + u", "_s + w
           + u", '0') ELSE "_s + preenchimento(expressao, largura) + u" END"_s;
}

QString NomeCampo(const CampoRegistro &campo, int posicao)
{
    if (!campo.nome.isEmpty())
        return campo.nome;
    if (campo.formato == FormatoCampo::UnidadeGestora)
        return u"CÓDIGO SAGRES DA UNIDADE GESTORA"_s;
    if (!campo.coluna.isEmpty() && campo.formato != FormatoCampo::Fixo)
        return campo.coluna;
    return u"Nº "_s + QString::number(posicao);
}

QString Erro(const QString &valor, const QString &nomeCampo, int largura)
{
    return u"VALOR "_s + valor.trimmed() + u" EXCEDE O TAMANHO DO CAMPO "_s + nomeCampo + u" ("_s
           + QString::number(largura) + u" CARACTERES)"_s;
}

QString Solucao(const CampoRegistro &campo, const DescricaoEscritor &descricao)
{
    if (!campo.solucao.isEmpty())
        return campo.solucao;
    if (campo.formato == FormatoCampo::UnidadeGestora)
        return u"INFORME O CÓDIGO SAGRES DA ENTIDADE NESSE MÓDULO, NO MENU RELACIONAMENTO SAGRES, "
               u"RELACIONAMENTO DAS ENTIDADES CONTÁBEIS (KOVA - SAGRES)"_s;
    if (!descricao.solucaoExcesso.isEmpty())
        return descricao.solucaoExcesso;
    return u"CORRIJA O VALOR NO MODULO CONTAS, NO CADASTRO OU LANÇAMENTO DE ORIGEM DO REGISTRO DE "_s
           + descricao.tipo;
}

} // namespace excesso
