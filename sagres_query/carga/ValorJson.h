#pragma once

#include "platform/data/FieldDef.h"
#include "platform/fb/Value.h"

#include <QJsonValue>

/// A reply member converted to the type of the field it fills: a missing
/// member or null gives NULL; text is cut to the field's width; integers
/// must be whole 32-bit numbers; money is read from the number's shortest
/// decimal spelling (so 1234.56 stays exactly 1234,56); dates are ISO 8601
/// texts with or without a time (the date as written is kept). Throws
/// ErroCarga naming the member and the value.
fb::Value ValorJson(const data::FieldDef &campo, const QJsonValue &valor);
