/*
 * Converts one member of a JSON reply into a value of the type of the field it fills: text,
 * integer, money or date, with a missing member or null giving NULL. ValorJson picks the helper
 * from the field's type. The helpers share comoTexto, both to spell numbers before parsing them
 * and to quote the bad value. Every rejection goes through recusa, which throws ErroCarga.
 */
#include "sagres_query/carga/ValorJson.h"

#include "platform/data/Field.h"
#include "platform/text/Decimal.h"
#include "sagres_query/carga/CarregadorJson.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using data::FieldType;

namespace {

QString comoTexto(const QJsonValue &valor)
{
    if (valor.isString())
        return valor.toString();
    // Numbers use fixed notation with the shortest digits that read back as the same double, so
    // 1234.56 gives "1234.56" and not a long binary expansion.
    if (valor.isDouble())
        return QString::number(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
    if (valor.isBool())
        return valor.toBool() ? u"True"_s : u"False"_s;
    return QString::fromUtf8(valor.isObject() ? QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact)
                                              : QJsonDocument(valor.toArray()).toJson(QJsonDocument::Compact));
}

[[noreturn]] void recusa(const data::FieldDef &campo, const QJsonValue &valor, const QString &esperado)
{
    // The quoted value is cut to 60 characters, so a long member cannot swell the message.
    throw ErroCarga(u"o valor %1 do membro \"%2\" não é %3."_s.arg(comoTexto(valor).left(60), campo.name, esperado));
}

fb::Value inteiro(const data::FieldDef &campo, const QJsonValue &valor)
{
    double numero = 0;
    bool ok = false;
    if (valor.isDouble()) {
        numero = valor.toDouble();
        // Only finite whole doubles pass: 3.0 is accepted, while 3.5, infinity and NaN are
        // refused.
        ok = std::isfinite(numero) && std::trunc(numero) == numero;
    } else if (valor.isString()) {
        // Strings are trimmed and read as a 64-bit integer: " 42 " gives 42, while "4.0" fails
        // because toLongLong takes no decimal point.
        const qint64 lido = valor.toString().trimmed().toLongLong(&ok);
        numero = double(lido);
    }
    // The range test is done on the double, so 3000000000 is refused even though it parsed;
    // booleans and other JSON types leave ok false.
    if (!ok || numero < std::numeric_limits<qint32>::min() || numero > std::numeric_limits<qint32>::max())
        recusa(campo, valor, u"um número inteiro"_s);
    return fb::Value(qint64(numero));
}

fb::Value moeda(const data::FieldDef &campo, const QJsonValue &valor)
{
    std::optional<text::Decimal> numero;
    if (valor.isDouble() || valor.isString())
        numero = text::Decimal::parse(comoTexto(valor).trimmed());
    if (!numero)
        recusa(campo, valor, u"um valor monetário"_s);
    return data::Field::convertValue(campo, fb::Value(*numero));
}

fb::Value dataIso(const data::FieldDef &campo, const QJsonValue &valor)
{
    const QString texto = valor.toString().trimmed();
    // The first ten characters must form a date; any time part is ignored, so the day is kept
    // exactly as written, with no time-zone shift.
    QDate dia = QDate::fromString(texto.left(10), Qt::ISODate);
    // Text longer than a date must, as a whole, be a valid ISO date-time, so a malformed time part
    // also rejects the member.
    if (texto.size() > 10 && !QDateTime::fromString(texto, Qt::ISODateWithMs).isValid())
        dia = QDate();
    if (!valor.isString() || !dia.isValid())
        recusa(campo, valor, u"uma data (AAAA-MM-DD)"_s);
    return fb::Value(dia);
}

} // namespace

fb::Value ValorJson(const data::FieldDef &campo, const QJsonValue &valor)
{
    if (valor.isUndefined() || valor.isNull())
        return fb::Value();
    if (data::isTextType(campo.type)) {
        if (valor.isObject() || valor.isArray())
            recusa(campo, valor, u"um texto"_s);
        // Text is cut to the field's width; numbers and booleans are stored in comoTexto's
        // spelling ("True", "False").
        return fb::Value(comoTexto(valor).left(campo.size));
    }
    if (data::isIntegerType(campo.type))
        return inteiro(campo, valor);
    if (data::isDecimalType(campo.type))
        return moeda(campo, valor);
    if (campo.type == FieldType::Date)
        return dataIso(campo, valor);
    // Fields of any other type cannot be loaded, whatever the member holds.
    throw ErroCarga(u"o campo \"%1\" tem um tipo que a consulta não carrega."_s.arg(campo.name));
}
