#pragma once

#include "reports/annexes/ConsultaRelatorio.h"

#include <QDate>

/// The queries of annex VIII, each value bound.
namespace ConsultasDecretos {

/// The decrees registered between the two dates: NUMDEC, DTLAN, LEI.
ConsultaRelatorio Decretos(const QDate &inicio, const QDate &fim);
/// The type of the main entity (1: decrees, else ordinances).
ConsultaRelatorio TipoEntidade();
/// Every allocation movement of a decree, in entry order (cdsDesald).
ConsultaRelatorio Movimentos(const QString &decreto);
/// The allocation a credit kind is read from.
ConsultaRelatorio Dotacao(const fb::Value &ficha);
/// The allocations the decree increases (cdsPositivo2).
ConsultaRelatorio Suplementadas(const QString &decreto);
/// The allocations it cancels (cdsNegativo2).
ConsultaRelatorio Anuladas(const QString &decreto);
/// The totals by kind of cover other than 1 (cdsTot2).
ConsultaRelatorio Coberturas(const QString &decreto);

} // namespace ConsultasDecretos
