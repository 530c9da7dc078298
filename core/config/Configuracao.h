#pragma once

#include <QString>

// Where the accounting product's INI file "KOVA.INI" is found: beside the
// executable, or, when the product runs under terminal services, a per-user
// copy below the user's application-data folder. Folders end with "/".

/// The value of the environment variable, or empty text when it is not set.
QString LeVariavelAmbiente(const QString &nome);

/// The executable's full file name. Tests (and tools that run the module from
/// elsewhere) set another with DefineCaminhoExecutavel; empty text restores
/// the running program's.
QString CaminhoExecutavel();
void DefineCaminhoExecutavel(const QString &caminho);
/// The executable's folder, ending with "/".
QString PastaExecutavel();

/// The name the file `nome` has on disk in `pasta` (which ends with its
/// separator), matched case-insensitively as Windows would ("Kova.ini" finds
/// "KOVA.INI"): `pasta` + the name found, or `pasta` + `nome` when none is.
QString localizaArquivo(const QString &pasta, const QString &nome);

/// The per-user folder of the INI copy: `appData` + "Corvanti" + (for the
/// product's hosted domain, the name of the folder above the executable's) +
/// "KOVA_8", each followed by a separator ("/" when `appData` holds one, else
/// "\\"). Empty when `appData` is blank. `separador` is the one of
/// `pastaExecutavel`: "/" here, "\\" for a Windows path.
QString MontaPastaUsuario(const QString &appData, const QString &userDomain, const QString &pastaExecutavel,
                          const QString &separador = QStringLiteral("/"));

/// The folder, ending with "/", in which to open the INI file `nome`:
/// the executable's folder, or under terminal services (key TERMINAL_SERVICES
/// "S" in the "KOVA.INI" beside the executable) the per-user folder, where the
/// file is copied once and never refreshed. Never fails: whatever goes wrong
/// with the per-user copy gives the executable's folder. Also installs the
/// application-wide exception handler (except in the "lumo_servidor" program).
QString DiretorioIni(const QString &nome);

/// The product INI file to open: `DiretorioIni("KOVA.INI")` + its name on disk.
QString ArquivoIniProduto();
