#pragma once

#include "platform/io/Disk.h"

#include <QString>

/// The module's own INI file "TCEPBPARAM.INI" in the product's data folder:
/// the last output folder and managing unit, the text editor, the divider of
/// the error pane, the database login when it is not the product's and the
/// database server's connect time-out. An absent key reads as empty; every
/// write saves the file at once (ini::IniError when it cannot be written).
class ParametrosTCEPB {
public:
    /// The file's path: the data folder (path code "D") and the file's name
    /// as found there in any case, "TCEPBPARAM.INI" when there is none yet.
    static QString caminho();
    static QString le(const QString &secao, const QString &chave);
    /// Writes one key and saves the file through `disco`'s calls.
    static void grava(const QString &secao, const QString &chave, const QString &valor, const io::Disk &disco = {});

    /// The sections and keys the module uses.
    static inline const QString PCEPB = QStringLiteral("PCEPB");
    static inline const QString TCEPB = QStringLiteral("TCEPB");
    static inline const QString TCEPB_2014 = QStringLiteral("TCEPB_2014");
    static inline const QString CAMINHO = QStringLiteral("CAMINHO");
    static inline const QString UNIDADE = QStringLiteral("UNIDADE");
    static inline const QString ENTE_TRANS = QStringLiteral("ENTE_TRANS");
    static inline const QString BLOCO_NOTAS = QStringLiteral("BLOCO_NOTAS");
    static inline const QString PNLERRO = QStringLiteral("PNLERRO");
    static inline const QString BANCO = QStringLiteral("BANCO");
    static inline const QString USUARIO = QStringLiteral("USUARIO");
    static inline const QString SENHA = QStringLiteral("SENHA");
    static inline const QString TEMPO_CONEXAO = QStringLiteral("TEMPO_CONEXAO");
};
