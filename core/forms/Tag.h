#pragma once

#include <QObject>
#include <QVariant>

// Controls carry a numeric tag as a dynamic property "tag", as the original's
// components did; tag 99 keeps a control's standard look and behaviour.

/// The tag that exempts a control from the shared look and the mode switch.
constexpr int TagPadrao = 99;

/// The control's tag, 0 when it has none.
inline int Tag(const QObject *objeto)
{
    return objeto->property("tag").toInt();
}

inline void DefineTag(QObject *objeto, int tag)
{
    objeto->setProperty("tag", tag);
}
