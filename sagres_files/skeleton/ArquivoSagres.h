#pragma once

#include "platform/io/AtomicFile.h"
#include "sagres_files/run/DestinoArquivos.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

/// One SAGRES text file being written: fixed-width fields encoded as
/// Windows-1252, lines ended by CR LF, gathered in a buffer and written to
/// disk in large blocks. The lines go to a partial file beside the final
/// name, which takes the file only when fecha() has written it all: a file
/// under its final name is always whole. A file of that name left by an
/// earlier run stays as it was until then; a writer that fails or is
/// destroyed before fecha() leaves it so, and leaves no partial file; one
/// that calls descarta() removes it. Every failure throws ErroArquivo with
/// the system's reason. The bytes do not depend on the machine's locale.
/// The file goes through `destino`'s disk, and each record is told to
/// `destino` as its line ends.
class ArquivoSagres {
public:
    explicit ArquivoSagres(const QString &caminho, const DestinoArquivos &destino = {});
    ArquivoSagres(const ArquivoSagres &) = delete;
    ArquivoSagres &operator=(const ArquivoSagres &) = delete;

    /// Writes `texto` cleaned (see LimpaCampo) and cut or padded with blanks
    /// on the right to `largura`, so every record keeps its layout's length.
    void campo(QStringView texto, int largura);
    /// Ends the current line with CR LF.
    void fimLinha();
    /// Writes what is left and puts the file in place under its final name.
    /// A folder whose flush fails after the rename throws as well, an
    /// ErroArquivo that says so (noLugar()): the new file, whole, then holds
    /// the name but may not survive a power cut.
    void fecha();
    /// Gives the file up instead, writing nothing more of it: nothing of it is
    /// put in place, and the file of an earlier run under its name is removed
    /// (one that another run put there meanwhile is left).
    void descarta();

    const QString &caminho() const { return m_caminho; }
    qint64 linhas() const { return m_linhas; }
    /// The file's size in bytes, put in place or not.
    qint64 tamanho() const { return m_gravados + m_buffer.size(); }

    /// A field's text as one record can carry it: CR, LF, TAB, NUL and every
    /// other control character become a blank (a line break would split the
    /// record), a character with no Windows-1252 byte becomes one "?".
    static QString LimpaCampo(const QString &texto);

private:
    void descarrega();

    QString m_caminho;
    io::AtomicFile m_arquivo;
    std::function<void(const QString &caminho, QByteArrayView registro)> m_registroEntregue;
    QByteArray m_buffer;
    qsizetype m_inicioLinha = 0; ///< where the current line starts in the buffer
    qint64 m_gravados = 0; ///< bytes handed to the file so far
    qint64 m_linhas = 0;
};
