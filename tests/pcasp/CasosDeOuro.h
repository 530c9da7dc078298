#pragma once

#include "pcasp/CatalogoContaCorrente.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

// The catalogue's expected answers kept as JSON: per state, type and part the
// value for a list of exercises; null where the catalogue answers nothing.

namespace testsupport {

/// An answer as one comparable text: a list as [A|B], a text in quotes.
inline QString textoValor(const std::optional<ValorContaCorrente> &valor)
{
    if (!valor)
        return QStringLiteral("<nenhum>");
    if (const auto *lista = std::get_if<QStringList>(&*valor))
        return QStringLiteral("[") + lista->join(QStringLiteral("|")) + QStringLiteral("]");
    return QStringLiteral("\"") + std::get<QString>(*valor) + QStringLiteral("\"");
}

inline QJsonArray casosDeOuro(const char *arquivo)
{
    QFile dados(QStringLiteral(PRAVOLT_SOURCE_DIR "/tests/pcasp/") + QLatin1String(arquivo));
    EXPECT_TRUE(dados.open(QIODevice::ReadOnly)) << arquivo;
    return QJsonDocument::fromJson(dados.readAll()).array();
}

/// Asks the system's catalogue every case of the file.
inline void confereCasosDeOuro(const QJsonArray &casos)
{
    for (const QJsonValue &caso : casos) {
        const QJsonObject c = caso.toObject();
        std::optional<ValorContaCorrente> valor;
        if (c["valor"].isArray())
            valor = c["valor"].toVariant().toStringList();
        else if (!c["valor"].isNull())
            valor = c["valor"].toString();
        for (const QJsonValue &exercicio : c["exercicios"].toArray()) {
            const auto obtido = CatalogoContaCorrente::sistema().consulta(
                c["uf"].toString(), c["tipo"].toInt(), c["parte"].toString(), exercicio.toString());
            EXPECT_EQ(textoValor(obtido), textoValor(valor))
                << c["uf"].toString().toStdString() << " tipo " << c["tipo"].toInt() << " parte "
                << c["parte"].toString().toStdString() << " exercicio " << exercicio.toString().toStdString();
        }
    }
}

} // namespace testsupport
