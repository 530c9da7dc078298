/*
 * Implements the shared helpers. Several are thin wrappers over Formatadores and TextoDelphi, so
 * the old and new names give identical results. The version comes from the PRAVOLT_VERSION macro,
 * and the #error stops the build when the macro is missing.
 */
#include "core/helpers/Utilitarios.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/TextoDelphi.h"
#include "platform/text/Conversion.h"

#include <QStringList>

#ifndef PRAVOLT_VERSION
#error "the build stamps the version as PRAVOLT_VERSION"
#endif

bool DataVazia(const QString &texto)
{
    // Built once; the QString() entry matches a text that is empty after trimming.
    static const QStringList vazias = {
        QStringLiteral("/  /"),       QStringLiteral("30.12.1899"), QStringLiteral("12.30.1899"),
        QStringLiteral("30/12/1899"), QStringLiteral("12/30/1899"), QStringLiteral("30121899"),
        QStringLiteral("12301899"),   QStringLiteral("00/00/0000"), QStringLiteral("00.00.0000"),
        QStringLiteral("00000000"),   QStringLiteral("//"),         QString(),
    };
    // Trimmed before the lookup, so " 30/12/1899\t" matches, while the inner blanks of "/  /" must
    // stay exact.
    return vazias.contains(Apara(texto));
}

bool TextoEmBranco(const QString &texto)
{
    for (QChar c : texto)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

QString VersaoExe()
{
    return QStringLiteral(PRAVOLT_VERSION);
}

bool ValidaCPF(const QString &texto)
{
    // Each of the first nine characters is read alone, and text::toInteger throws on a non-digit.
    int digitos[9];
    for (int i = 0; i < 9; ++i)
        digitos[i] = text::toInteger(texto.mid(i, 1));
    int soma = 0;
    for (int i = 0; i < 9; ++i)
        soma += (10 - i) * digitos[i];
    // For "123456789" the sum is 210 and 210 % 11 = 1, which gives 10 and so a check digit of 0.
    int primeiro = 11 - soma % 11;
    if (primeiro >= 10)
        primeiro = 0;
    // The second sum weights the first check digit by 2 and the nine digits by 11 down to 3; for
    // "123456789" it is 255, with remainder 2, giving 9.
    soma = 2 * primeiro;
    for (int i = 0; i < 9; ++i)
        soma += (11 - i) * digitos[i];
    int segundo = 11 - soma % 11;
    if (segundo >= 10)
        segundo = 0;
    // Compared as text: "12345678909" passes with "09".
    return QString::number(primeiro) + QString::number(segundo) == texto.mid(9, 2);
}

QString MontaFiltroLike(const QString &campo, const QString &texto)
{
    const QStringList partes = texto.split(QLatin1Char(';'));
    QStringList condicoes;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        // A part a ";" ends is trimmed; the last is taken as typed.
        const QString parte = i + 1 < partes.size() ? Apara(partes[i]) : partes[i];
        QString padrao = Maiusculas(parte);
        // Apostrophes are doubled so a typed quote cannot end the SQL string literal.
        padrao.replace(QLatin1Char('\''), QStringLiteral("''"));
        // An empty search text still splits into one empty part, giving " (Upper(campo) like
        // '%')", which matches every value.
        padrao = i == 0 ? padrao + QLatin1Char('%') : QLatin1Char('%') + padrao + QLatin1Char('%');
        condicoes << QStringLiteral(" (Upper(") + campo + QStringLiteral(") like '") + padrao + QStringLiteral("')");
    }
    return condicoes.join(QStringLiteral(" AND "));
}

QString RemoveAcentos(const QString &texto)
{
    return SubstituiAcentos(texto, TabelaAcentos::SoLetras);
}

QString SoNumeros(const QString &texto)
{
    return ApenasDigitos(texto);
}

QString TiraPontos(const QString &texto)
{
    return QString(texto).remove(QLatin1Char('.'));
}

QString Maiusculas(const QString &texto)
{
    return MaiusculasAscii(texto);
}

QString CompletaEspacosEsquerda(const QString &texto, int tamanho)
{
    return texto.rightJustified(tamanho, QLatin1Char(' '));
}

bool EhNumero(const QString &texto)
{
    // QString::contains tests for a substring, not for a single character.
    return !texto.isEmpty() && QStringLiteral("0123456789").contains(texto);
}

QString Direita(const QString &texto, int quantidade)
{
    // QString::right returns the whole text for a negative count; the guard makes 0 or less give
    // empty.
    return quantidade <= 0 ? QString() : texto.right(quantidade);
}

QString RepeteCaractere(int quantidade, QChar caractere)
{
    return quantidade <= 0 ? QString() : QString(quantidade, caractere);
}

QString NumeroComZeros(const QString &texto, int tamanho)
{
    // The cut to the last `tamanho` characters comes after padding.
    return Direita(NumeroComZerosSemCorte(texto, tamanho), tamanho);
}

QString NumeroComZerosSemCorte(const QString &texto, int tamanho)
{
    const QString digitos = ApenasDigitos(texto);
    qsizetype inicio = 0;
    // Leading zeros are dropped only while the digits are longer than the width: "00012" with
    // width 3 gives "012", and "012345" with width 3 gives "12345".
    while (digitos.size() - inicio > tamanho && digitos[inicio] == u'0')
        ++inicio;
    return ZerosEsquerda(digitos.mid(inicio), tamanho);
}
