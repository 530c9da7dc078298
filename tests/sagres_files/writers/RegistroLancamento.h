#pragma once

// The accounting-entries record as the conservation tests read it: where its
// fields stand, and the signed amount and keys of a record.
#include "tests/sagres_files/writers/Conservacao.h"

#include "sagres_files/writers/EscritorLancamentos.h"

namespace testsupport::registroLancamento {

constexpr int largura = 95;
constexpr int inicioEntrada = 6;
constexpr int inicioConta = 14;
constexpr int inicioLado = 23;
constexpr int inicioValor = 24;
constexpr int inicioCodigo = 40;

/// The fields that make a record's key: no two records may share them all.
inline const std::vector<std::pair<int, int>> camposChave = {
    {0, 6}, {inicioEntrada, 8}, {inicioConta, 9}, {inicioCodigo, 30}, {70, 2}, {72, 1}, {73, 4}, {77, 5}, {82, 7}};

inline DescricaoEscritor lancamentos()
{
    return EscritorLancamentoContabil();
}

inline qint64 entrada(const QString &r)
{
    return r.mid(inicioEntrada, 8).toLongLong();
}

/// The conta-corrente code, blank on a rejected line's record.
inline QString codigo(const QString &r)
{
    return r.mid(inicioCodigo, 30).trimmed();
}

/// "entry|account", the key the journal's lines are summed by.
inline QString chaveEntradaConta(const QString &r)
{
    return QString::number(entrada(r)) + u'|' + r.mid(inicioConta, 9).trimmed();
}

/// The record's amount, negative on the debit side ("1").
inline text::Decimal valorComLado(const QString &r)
{
    const auto lido = text::Decimal::parse(r.mid(inicioValor, 16));
    EXPECT_TRUE(lido.has_value()) << "not an amount: " << r.toStdString();
    const text::Decimal valor = lido.value_or(text::Decimal());
    return r.mid(inicioLado, 1) == u"1" ? text::Decimal() - valor : valor;
}

} // namespace testsupport::registroLancamento
