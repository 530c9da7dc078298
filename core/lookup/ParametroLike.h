#pragma once

#include <QString>

/// A LIKE pattern bound as the parameter `nome`. It is cast to the widest
/// text, so that a pattern longer than the column it is compared with (a
/// whole name and its "%") is compared rather than refused as too long for
/// that column.
inline QString ParametroLike(const QString &nome)
{
    return QStringLiteral("CAST(:") + nome + QStringLiteral(" AS VARCHAR(32765))");
}
