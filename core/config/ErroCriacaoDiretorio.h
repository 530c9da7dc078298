#pragma once

#include <QString>
#include <stdexcept>

/// A folder the path resolver had to create and could not; its text,
/// "Não é possível criar o diretório: " + the folder, is what the user sees.
class ErroCriacaoDiretorio : public std::runtime_error {
public:
    explicit ErroCriacaoDiretorio(const QString &pasta)
        : std::runtime_error((QStringLiteral(u"Não é possível criar o diretório: ") + pasta).toStdString()),
          m_pasta(pasta)
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
    const QString &pasta() const { return m_pasta; }

private:
    QString m_pasta;
};
