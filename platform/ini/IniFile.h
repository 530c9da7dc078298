#pragma once

#include "platform/io/Disk.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ini {

/// An INI file read and written the way Windows' profile API treats it, so the
/// accounting product and this module agree on every file they share:
/// - bytes are Windows-1252, as the product writes them; a file that starts
///   with a UTF-8 byte-order mark (an editor's) is UTF-8 throughout, read and
///   written so, the mark kept; section and key names match case-insensitively
///   (lookup names are trimmed, as Windows does);
/// - values are taken raw: backslashes, commas and inner blanks stay; the
///   blanks around a value are dropped, and one pair of matching quotes
///   ('x' or "x") around it is removed, as Windows does on reading;
/// - the first section of a name and the first key of a name in it win;
///   lines starting with ";" are comments;
/// - every line not changed keeps its bytes and line end, so saving an
///   unchanged file gives it back byte for byte; new lines take the file's
///   line end, CR LF for a new file.
/// A missing file reads as empty (writing creates it). A file that exists but
/// cannot be read also reads as empty, as Windows does, but isReadable() says
/// so and save() refuses to overwrite it. Changes stay in memory until save().
class IniFile {
public:
    IniFile() = default;
    /// Loads `path`; never throws (see isReadable()).
    explicit IniFile(const QString &path);

    const QString &fileName() const { return m_fileName; }
    /// Whether the file was found on disk when loaded.
    bool exists() const { return m_exists; }
    /// False when the file exists but could not be read; errorString() says why.
    bool isReadable() const { return m_error.isEmpty(); }
    const QString &errorString() const { return m_error; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    /// The value as a 32-bit integer in decimal or hexadecimal ("0x1F", "$1F");
    /// `defaultValue` when the key is absent or its value is not an integer.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    /// readInteger(...) != 0, with `defaultValue` as 1 or 0: "1" is true,
    /// "0" false, a text that is no integer ("True") gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    bool sectionExists(const QString &section) const;
    /// Whether the section lists the key (a key line without "=" counts).
    bool valueExists(const QString &section, const QString &key) const;
    /// Section names in file order, as written.
    QStringList sections() const;
    /// Key names of the first section of that name, in file order.
    QStringList keys(const QString &section) const;

    /// Sets the value, adding the section at the end of the file and the key
    /// after the section's last entry when absent. Throws IniError, saying
    /// which key of which file and why, for a blank section or key name, or any
    /// name or value holding a line break (which would forge other keys), "]"
    /// in a section name, "=" in a key.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    /// Writes "1" or "0".
    void writeBool(const QString &section, const QString &key, bool value);
    /// Removes the key's line; nothing when absent.
    void eraseKey(const QString &section, const QString &key);
    /// Removes every section of that name with all its lines.
    void eraseSection(const QString &section);

    bool isModified() const { return m_modified; }
    /// The file's bytes as they stand in memory.
    QByteArray toBytes() const;
    /// Writes the file atomically (written beside and renamed over it, so a
    /// failed save keeps the old file). Throws IniError with the system's
    /// reason when it cannot be written or was not readable when loaded; the
    /// calls to the disk are `disk`'s.
    void save(const io::Disk &disk = {});

private:
    enum class Kind { Blank, Comment, Section, Key };
    struct Line {
        QByteArray raw;  ///< the bytes without the line end
        QByteArray end;  ///< "\r\n", "\n" or empty for a last line without one
        Kind kind = Kind::Blank;
        QString name;                 ///< section or key name
        std::optional<QString> value; ///< a key's value; nothing without "="
    };
    struct Range {
        qsizetype header; ///< the section's header line
        qsizetype end;    ///< one past its last line
    };

    Line parse(QByteArray raw, QByteArray end) const;
    QString decode(const QByteArray &bytes) const;
    QByteArray encode(const QString &text) const;
    std::optional<Range> findSection(const QString &section) const;
    std::optional<qsizetype> findKey(const Range &range, const QString &key) const;
    const Line *keyLine(const QString &section, const QString &key) const;
    QByteArray newLineEnd() const;
    void insertLine(qsizetype at, const QString &text);

    QString m_fileName;
    std::vector<Line> m_lines;
    QString m_error;
    QByteArray m_bom; ///< a UTF-8 byte-order mark the file starts with: its text is UTF-8
    bool m_exists = false;
    bool m_modified = false;
};

} // namespace ini
