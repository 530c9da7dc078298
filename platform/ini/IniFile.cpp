/*
 * Keeps an INI file as a vector of Line records, each holding its raw bytes and line end plus the
 * kind, name and value that parse() read from them. The constructor splits the file into lines.
 * Lookups scan those lines through findSection() and findKey(), matching names case-insensitively
 * against the trimmed wanted name. Writes replace or insert only the lines they touch, re-parsing
 * them from newly encoded bytes, so toBytes() joins untouched lines unchanged. Text is
 * Windows-1252 unless a UTF-8 byte-order mark was found, and save() writes through io::AtomicFile.
 */
#include "platform/ini/IniFile.h"

#include "platform/ini/IniError.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/IoError.h"
#include "platform/io/SystemReason.h"
#include "platform/text/Conversion.h"
#include "platform/text/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace ini {

namespace {

// What Windows' profile code counts as white space around names and values,
// the end-of-file mark (0x1A) included.
bool isProfileSpace(QChar c)
{
    const char16_t u = c.unicode();
    // Space, the \t to \r range (tab, line feed, vertical tab, form feed, carriage return) and
    // 0x1A count as blanks.
    return u == u' ' || (u >= u'\t' && u <= u'\r') || u == 0x1a;
}

QStringView trimmedProfile(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isProfileSpace(text[begin]))
        ++begin;
    while (end > begin && isProfileSpace(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool sameName(QStringView stored, const QString &wanted)
{
    // Only the wanted name is trimmed here; parse() trimmed key names already, while section names
    // keep whatever blanks sit inside their brackets.
    return stored.compare(trimmedProfile(wanted), Qt::CaseInsensitive) == 0;
}

// Windows drops one pair of matching quotes around a value it reads.
QString unquoted(const QString &value)
{
    // 'x' and "x" lose their quotes, but "x' keeps them; a lone quote character stays as it is,
    // since two characters are needed.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

const QByteArray utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Each rule follows parse(). An empty name cannot be found again, and a line break would split the
// line. A key holding "=" would read back cut at its first "=". A key starting with ";" or "["
// would read back as a comment or a section.
void checkNames(const QString &fileName, const QString &section, const QString &key)
{
    const QStringView sectionName = trimmedProfile(section);
    const QStringView keyName = trimmedProfile(key);
    if (sectionName.isEmpty() || hasLineBreak(section) || section.contains(QLatin1Char(']')))
        throw IniError(QStringLiteral(u"Não foi possível gravar a seção \"%1\" no arquivo \"%2\": o nome da seção "
                                      u"está vazio ou contém uma quebra de linha ou \"]\".")
                           .arg(section, fileName));
    if (keyName.isEmpty() || hasLineBreak(key) || key.contains(QLatin1Char('='))
        || keyName.startsWith(QLatin1Char(';')) || keyName.startsWith(QLatin1Char('[')))
        throw IniError(QStringLiteral(u"Não foi possível gravar a chave \"%1\" no arquivo \"%2\": o nome da chave "
                                      u"está vazio, contém uma quebra de linha ou \"=\", ou começa com \";\" ou \"[\".")
                           .arg(key, fileName));
}

} // namespace

IniFile::IniFile(const QString &path) : m_fileName(path)
{
    const QFileInfo info(path);
    // A missing file leaves m_error empty, so it counts as readable and saving creates it; only an
    // existing file that cannot be read sets m_error.
    m_exists = info.exists();
    if (!m_exists)
        return;
    QFile file(path);
    if (info.isDir()) {
        // A directory is reported with the system's reason for EISDIR.
        m_error = io::systemReason(EISDIR);
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = io::systemReason(errno);
        return;
    }
    QByteArray bytes = file.readAll();
    // A UTF-8 byte-order mark (an editor's) says the text is UTF-8; it is kept
    // for saving, not read as text.
    if (bytes.startsWith(utf8Bom)) {
        m_bom = utf8Bom;
        bytes.remove(0, utf8Bom.size());
    }
    qsizetype start = 0;
    // Splits at each LF. An LF preceded by CR keeps the pair as the line end; any other CR stays
    // in the raw bytes. Text after the last LF becomes a final line with an empty end. A file
    // ending in LF adds no empty line, so toBytes() gives the same bytes back: "a\r\nb" gives line
    // a ending in CR LF and line b with no end.
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0) {
            m_lines.push_back(parse(bytes.mid(start), QByteArray()));
            break;
        }
        const bool crlf = newline > start && bytes[newline - 1] == '\r';
        const qsizetype textEnd = crlf ? newline - 1 : newline;
        m_lines.push_back(parse(bytes.mid(start, textEnd - start), crlf ? "\r\n" : "\n"));
        start = newline + 1;
    }
}

QString IniFile::decode(const QByteArray &bytes) const
{
    // The mark alone decides the encoding of the whole file, both here and in encode().
    return m_bom.isEmpty() ? text::decodeWin1252(bytes) : QString::fromUtf8(bytes);
}

QByteArray IniFile::encode(const QString &text) const
{
    return m_bom.isEmpty() ? text::encodeWin1252(text) : text.toUtf8();
}

IniFile::Line IniFile::parse(QByteArray raw, QByteArray end) const
{
    // Every line starts as Blank and keeps raw and end exactly as given; name and value are read
    // only from the decoded, trimmed text.
    Line line{std::move(raw), std::move(end), Kind::Blank, QString(), std::nullopt};
    const QString decoded = decode(line.raw);
    const QStringView text = trimmedProfile(decoded);
    if (text.isEmpty())
        return line;
    if (text.front() == QLatin1Char(';')) {
        line.kind = Kind::Comment;
        return line;
    }
    // A header needs a "]" after its "[", and the name runs to the last "]". So "[A] x" names A
    // and "[A]x]" names A]x, while "[A" is read as a key.
    const qsizetype close = text.lastIndexOf(QLatin1Char(']'));
    if (text.front() == QLatin1Char('[') && close > 0) {
        line.kind = Kind::Section;
        line.name = text.mid(1, close - 1).toString();
        return line;
    }
    line.kind = Kind::Key;
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    // A line without "=" is a key with a name and no value: valueExists() finds it, and
    // readString() gives the default.
    if (equals < 0) {
        line.name = text.toString();
        return line;
    }
    // Splits at the first "=", so "a = b = c" names a with the value "b = c".
    line.name = trimmedProfile(text.left(equals)).toString();
    line.value = trimmedProfile(text.mid(equals + 1)).toString();
    return line;
}

std::optional<IniFile::Range> IniFile::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
        if (m_lines[i].kind != Kind::Section || !sameName(m_lines[i].name, section))
            continue;
        // A section runs to the next header or to the end of the file, and comments and blanks in
        // between belong to it; only the first header of that name is found.
        qsizetype end = i + 1;
        while (end < qsizetype(m_lines.size()) && m_lines[end].kind != Kind::Section)
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<qsizetype> IniFile::findKey(const Range &range, const QString &key) const
{
    // Starts after the header; the first matching key line wins.
    for (qsizetype i = range.header + 1; i < range.end; ++i)
        if (m_lines[i].kind == Kind::Key && sameName(m_lines[i].name, key))
            return i;
    return std::nullopt;
}

const IniFile::Line *IniFile::keyLine(const QString &section, const QString &key) const
{
    const auto range = findSection(section);
    if (!range)
        return nullptr;
    const auto at = findKey(*range, key);
    return at ? &m_lines[*at] : nullptr;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Line *line = keyLine(section, key);
    // An absent key and a key line without "=" both give the default. Quotes are stripped after
    // parse() has trimmed the blanks, so " 'a b' " reads as a b.
    if (!line || !line->value)
        return defaultValue;
    return unquoted(*line->value);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    // An absent key reads as an empty string, which fails the integer conversion, so defaultValue
    // is returned.
    return text::tryToInteger(readString(section, key)).value_or(defaultValue);
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // The default passes through as 1 or 0; any stored integer other than 0, such as 2 or -1,
    // reads as true.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(section).has_value();
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return keyLine(section, key) != nullptr;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Line &line : m_lines)
        if (line.kind == Kind::Section)
            names << line.name;
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    if (const auto range = findSection(section))
        for (qsizetype i = range->header + 1; i < range->end; ++i)
            if (m_lines[i].kind == Kind::Key && !m_lines[i].name.isEmpty())
                names << m_lines[i].name;
    return names;
}

QByteArray IniFile::newLineEnd() const
{
    // Takes the first line end found, so a file using LF stays in LF; CR LF is used when no line
    // has an end.
    for (const Line &line : m_lines)
        if (!line.end.isEmpty())
            return line.end;
    return QByteArrayLiteral("\r\n");
}

void IniFile::insertLine(qsizetype at, const QString &text)
{
    const QByteArray end = newLineEnd();
    // A last line without a line end gets one before anything follows it.
    if (at > 0 && m_lines[at - 1].end.isEmpty())
        m_lines[at - 1].end = end;
    // The new text is encoded in the file's encoding and parsed, so the line carries kind, name
    // and value like a loaded one.
    m_lines.insert(m_lines.begin() + at, parse(encode(text), end));
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // Validation comes first, so a rejected write leaves the lines and m_modified unchanged;
    // m_modified is then set even when the new value equals the old one.
    checkNames(m_fileName, section, key);
    if (hasLineBreak(value))
        throw IniError(QStringLiteral(u"Não foi possível gravar a chave \"%1\" no arquivo \"%2\": o valor contém "
                                      u"uma quebra de linha.")
                           .arg(trimmedProfile(key), m_fileName));
    m_modified = true;
    const QString keyName = trimmedProfile(key).toString();
    const auto range = findSection(section);
    if (!range) {
        // A missing section is appended, header first, with trimmed names; each new line takes the
        // file's line end.
        insertLine(qsizetype(m_lines.size()), QLatin1Char('[') + trimmedProfile(section).toString() + QLatin1Char(']'));
        insertLine(qsizetype(m_lines.size()), keyName + QLatin1Char('=') + value);
        return;
    }
    if (const auto at = findKey(*range, key)) {
        Line &line = m_lines[*at];
        // The existing line keeps its bytes up to and including its first "=", so the name's
        // spelling and blanks stay: "Port = 80" written with 81 becomes "Port =81". A line without
        // "=" gets one appended.
        const qsizetype equals = line.raw.indexOf('=');
        const QByteArray name = equals < 0 ? line.raw + '=' : line.raw.left(equals + 1);
        line = parse(name + encode(value), line.end);
        return;
    }
    // After the section's last entry, so blank lines before the next section stay there.
    qsizetype at = range->end;
    // With the header at 0, a=1 at 1, blanks at 2 and 3 and the next header at 4, end is 4 and
    // steps back to 2, so the key goes in before the blanks.
    while (at > range->header + 1 && m_lines[at - 1].kind == Kind::Blank)
        --at;
    insertLine(at, keyName + QLatin1Char('=') + value);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseKey(const QString &section, const QString &key)
{
    const auto range = findSection(section);
    if (!range)
        return;
    if (const auto at = findKey(*range, key)) {
        // Only the first matching key in the first section of that name is removed; any duplicates
        // after it stay.
        m_lines.erase(m_lines.begin() + *at);
        m_modified = true;
    }
}

void IniFile::eraseSection(const QString &section)
{
    // Searched again after each erase, since indices shift, until no section of that name is left.
    while (const auto range = findSection(section)) {
        m_lines.erase(m_lines.begin() + range->header, m_lines.begin() + range->end);
        m_modified = true;
    }
}

QByteArray IniFile::toBytes() const
{
    // The mark, if any, goes back first, then each line's bytes followed by its own end.
    QByteArray bytes = m_bom;
    for (const Line &line : m_lines)
        bytes += line.raw + line.end;
    return bytes;
}

void IniFile::save(const io::Disk &disk)
{
    // A file that existed but could not be read is never overwritten, since the lines held in
    // memory for it are empty.
    if (!isReadable())
        throw IniError(QStringLiteral(u"Não foi possível gravar o arquivo \"%1\": ele não pôde ser lido (%2)")
                           .arg(m_fileName, m_error));
    // Written beside and renamed: a failed save leaves the old file whole.
    try {
        io::AtomicFile file(m_fileName, disk);
        file.write(toBytes());
        file.commit();
    } catch (const io::FolderNotFlushed &error) {
        // Saved all the same: only the folder may not survive a power cut.
        m_exists = true;
        m_modified = false;
        // The file counts as saved, yet the caller still gets an IniError carrying the folder
        // message.
        throw IniError(QString::fromUtf8(error.what()));
    } catch (const io::IoError &error) {
        // Other I/O failures report the file name and the system's reason, and m_exists and
        // m_modified stay as they were.
        throw IniError(QStringLiteral(u"Não foi possível gravar o arquivo \"%1\": %2").arg(m_fileName, error.reason()));
    }
    m_exists = true;
    m_modified = false;
}

} // namespace ini
