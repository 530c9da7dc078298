#pragma once

#include "platform/report/Document.h"

#include <QString>
#include <functional>
#include <optional>

/// Shows a laid-out report: the screens pass the preview window, tests a
/// function that keeps the document.
using Visualizador = std::function<void(report::Document)>;

/// The warning of a report whose query returned no row.
inline const QString semInformacao = QStringLiteral("Nenhuma informação para imprimir!");

/// Shows the document, or, when there is none, the warning `aviso` through
/// the program's message box.
void ImprimirSeHouverDados(std::optional<report::Document> documento, const Visualizador &visualiza,
                           const QString &aviso = semInformacao);
