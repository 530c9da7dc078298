#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

/// One SAGRES text file being written: fixed-width fields encoded as
/// Windows-1252, lines ended by CR LF, gathered in a buffer and written to
/// disk in large blocks. Building it replaces any file of that name with an
/// empty one; every failure throws ErroArquivo. The bytes do not depend on
/// the machine's locale.
class ArquivoSagres {
public:
    explicit ArquivoSagres(const QString &caminho);
    ~ArquivoSagres();
    ArquivoSagres(const ArquivoSagres &) = delete;
    ArquivoSagres &operator=(const ArquivoSagres &) = delete;

    /// Writes `texto` cut or padded with blanks on the right to `largura`.
    void campo(const QString &texto, int largura);
    /// Ends the current line with CR LF.
    void fimLinha();
    /// Writes what is left and closes the file.
    void fecha();

    const QString &caminho() const { return m_caminho; }
    qint64 linhas() const { return m_linhas; }

private:
    void descarrega();

    QString m_caminho;
    QFile m_arquivo;
    QByteArray m_buffer;
    qint64 m_linhas = 0;
};
