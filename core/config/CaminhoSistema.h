#pragma once

#include <QString>

/// Resolves a path code of the accounting product ("D" data folder of the
/// year, "B" database folder as a connection string, "TD"/"TB" table
/// definitions, "DA"/"BA" an earlier year, "RTM", "EXE", ...) from the product
/// INI file, read anew at every call. Codes are compared upper-cased.
///
/// `separador` is the workstation's separator: "/" on Linux; the Windows "\\"
/// may be passed in. The server side uses "/" when SO_Servidor is "LINUX", "\\"
/// when it names another system, and the workstation's when it is blank.
///
/// Some codes create the folder they name; a folder that cannot be created
/// throws ErroCriacaoDiretorio. A code that needs the year throws
/// text::ConversionError when `Ano` (or the code's numeric suffix, "DA3") is
/// not an integer. A code not known gives empty text in a server installation
/// and the "TABDEF" folder in a stand-alone one.
QString CaminhoSistema(const QString &codigo, const QString &separador = QStringLiteral("/"));

/// The product root of a path: everything up to and including the first
/// "KOVA_8" (any case; written "KOVA_8"), or the whole path without one:
/// "C:\KOVA_8\Cidades\X\" -> "C:\KOVA_8".
QString RaizProduto(const QString &caminho);
