#pragma once

#include <QString>

namespace fb {
class Exception;
}

/// Where a database string points: a file of this machine, or a file on a
/// Firebird server ("servidor:arquivo" or "servidor/porta:arquivo").
struct EnderecoBanco {
    QString servidor; ///< empty for a file of this machine
    QString porta;    ///< empty when the string names none (the engine's default)
    QString arquivo;

    static EnderecoBanco de(const QString &banco);
};

/// Why the engine could not open a database, in Portuguese: the server
/// refused the connection, the server was not found, no permission on the
/// file, and so on. An error without a text of ours gives the engine's own
/// after "Erro do Firebird: ". Never holds the password (the engine's texts
/// carry none).
QString MotivoFalhaConexao(const fb::Exception &erro);

/// The message for a database that did not open, `naoEncontrada` being the
/// system's "não encontrada" text: on a server that text followed by the
/// server, the port, the file and the reason; for a file of this machine
/// that is not there, the text followed by the file and the reason; for one
/// that is there, a message naming it, which says whether another program
/// holds it or else why it did not open.
QString TextoBaseIndisponivel(const QString &banco, const fb::Exception &erro, const QString &naoEncontrada);
