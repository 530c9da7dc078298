#pragma once

#include <QString>
#include <vector>

namespace sagresdemo {

/// How a reply member is read from its field of the file's record.
enum class Leitura {
    Texto,       ///< the field without its padding blanks
    Inteiro,     ///< the field's number (leading zeros dropped)
    Valor,       ///< an amount as the files write it, to a JSON number
    DataIso,     ///< "ddmmaaaa" to "aaaa-mm-dd"
    DataBr,      ///< "ddmmaaaa" to "dd/mm/aaaa"
    Competencia, ///< "ddmmaaaa" to the month "mm/aaaa"
    Periodo,     ///< no field: the month "mm/aaaa" of the run that wrote the file
};

/// A reply member and the field of the record it is read from (0-based, in
/// the order of the file's writer; -1 for `Periodo`).
struct Membro {
    QString nome;
    int campo;
    Leitura leitura;
};

/// A member holding one object (a nested table of the listing).
struct MembroObjeto {
    QString nome;
    std::vector<Membro> membros;
};

/// One listing kind of the web query answered from one file kind: the
/// resource's last part ("empenhos"), the box of the file it comes from,
/// its members, and the member a delivery sums for the file.
struct TipoResposta {
    QString tipo;
    int caixa;
    std::vector<Membro> membros;
    std::vector<MembroObjeto> objetos;
    QString membroValor;
};

/// The sixteen kinds that list a file's rows (the deliveries, the
/// seventeenth, list the files themselves).
const std::vector<TipoResposta> &TiposResposta();

/// The resource of the deliveries kind.
inline const QString tipoEnvios = QStringLiteral("envios");

} // namespace sagresdemo
