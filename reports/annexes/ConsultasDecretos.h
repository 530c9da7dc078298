#pragma once

#include "core/db/ConsultaSQL.h"

#include <QDate>

/// The queries of annex VIII, each value bound.
namespace ConsultasDecretos {

/// The decrees registered between the two dates: NUMDEC, DTLAN, LEI.
ConsultaSQL Decretos(const QDate &inicio, const QDate &fim);
/// The type of the main entity (1: decrees, else ordinances).
ConsultaSQL TipoEntidade();
/// Every allocation movement of a decree, in entry order (cdsDesald).
ConsultaSQL Movimentos(const QString &decreto);
/// The allocation a credit kind is read from.
ConsultaSQL Dotacao(const fb::Value &ficha);
/// The allocations the decree increases (cdsPositivo2).
ConsultaSQL Suplementadas(const QString &decreto);
/// The allocations it cancels (cdsNegativo2).
ConsultaSQL Anuladas(const QString &decreto);
/// The totals by kind of cover other than 1 (cdsTot2).
ConsultaSQL Coberturas(const QString &decreto);

} // namespace ConsultasDecretos
