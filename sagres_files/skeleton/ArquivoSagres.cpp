#include "sagres_files/skeleton/ArquivoSagres.h"

#include "platform/io/IoError.h"
#include "sagres_files/run/ErroArquivo.h"

#include <algorithm>

namespace {

constexpr qsizetype tamanhoBloco = 1 << 20;

/// Printable characters with a Windows-1252 byte of their own: ASCII and
/// the Latin-1 letters take no cleaning.
bool imprimivelDireto(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF);
}

bool controle(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

/// The characters above U+00FF that Windows-1252 places in 0x80-0x9F, with
/// their bytes.
struct EspecialWin1252 {
    char32_t caractere;
    char byte;
};
constexpr EspecialWin1252 especiais[] = {
    {0x0152, '\x8c'}, {0x0153, '\x9c'}, {0x0160, '\x8a'}, {0x0161, '\x9a'}, {0x0178, '\x9f'}, {0x017D, '\x8e'},
    {0x017E, '\x9e'}, {0x0192, '\x83'}, {0x02C6, '\x88'}, {0x02DC, '\x98'}, {0x2013, '\x96'}, {0x2014, '\x97'},
    {0x2018, '\x91'}, {0x2019, '\x92'}, {0x201A, '\x82'}, {0x201C, '\x93'}, {0x201D, '\x94'}, {0x201E, '\x84'},
    {0x2020, '\x86'}, {0x2021, '\x87'}, {0x2022, '\x95'}, {0x2026, '\x85'}, {0x2030, '\x89'}, {0x2039, '\x8b'},
    {0x203A, '\x9b'}, {0x20AC, '\x80'}, {0x2122, '\x99'}};

const EspecialWin1252 *especialWin1252(char32_t c)
{
    const auto achado = std::find_if(std::begin(especiais), std::end(especiais),
                                     [c](const EspecialWin1252 &e) { return e.caractere == c; });
    return achado == std::end(especiais) ? nullptr : achado;
}

/// One code point as a record carries it: a blank for a control character,
/// "?" for one with no Windows-1252 byte, else itself.
char32_t limpo(char32_t c)
{
    if (controle(c))
        return u' ';
    if (c <= 0xFF || especialWin1252(c))
        return c;
    return u'?';
}

/// The Windows-1252 byte of a code point that limpo() kept.
char byteWin1252(char32_t c)
{
    return c <= 0xFF ? char(c) : especialWin1252(c)->byte;
}

/// Reads the code point at `c` and moves past it; a surrogate without its
/// pair stands alone (and is no character: "?").
char32_t proximoCaractere(const char16_t *&c, const char16_t *fim)
{
    const char16_t u = *c++;
    if (QChar::isHighSurrogate(u) && c < fim && QChar::isLowSurrogate(*c))
        return QChar::surrogateToUcs4(u, *c++);
    return u;
}

io::AtomicFile abreParcial(const QString &caminho, const io::Disk &disco)
{
    // The file of an earlier run keeps its name until this one is whole.
    try {
        return io::AtomicFile(caminho, disco);
    } catch (const io::IoError &erro) {
        throw ErroArquivo(erro);
    }
}

} // namespace

ArquivoSagres::ArquivoSagres(const QString &caminho, const DestinoArquivos &destino)
    : m_caminho(caminho), m_arquivo(abreParcial(caminho, destino.disco)), m_registroEntregue(destino.registroEntregue)
{
    m_buffer.reserve(tamanhoBloco + 4096);
}

QString ArquivoSagres::LimpaCampo(const QString &texto)
{
    if (std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return imprimivelDireto(c.unicode()); }))
        return texto;
    QString resultado;
    resultado.reserve(texto.size());
    const char16_t *c = QStringView(texto).utf16();
    const char16_t *const fim = c + texto.size();
    while (c < fim)
        resultado += QChar(char16_t(limpo(proximoCaractere(c, fim))));
    return resultado;
}

void ArquivoSagres::campo(QStringView texto, int largura)
{
    // Cleaned, encoded and cut or padded straight into the buffer: wide
    // records of plain text are most of what a file holds.
    const qsizetype inicio = m_buffer.size();
    m_buffer.resize(inicio + std::max(largura, 0));
    char *saida = m_buffer.data() + inicio;
    char *const fimSaida = m_buffer.data() + m_buffer.size();
    const char16_t *c = texto.utf16();
    const char16_t *const fim = c + texto.size();
    while (saida < fimSaida && c < fim) {
        if (imprimivelDireto(*c))
            *saida++ = char(*c++);
        else
            *saida++ = byteWin1252(limpo(proximoCaractere(c, fim)));
    }
    std::fill(saida, fimSaida, ' ');
}

void ArquivoSagres::fimLinha()
{
    m_buffer += "\r\n";
    ++m_linhas;
    if (m_registroEntregue)
        m_registroEntregue(m_caminho, QByteArrayView(m_buffer).sliced(m_inicioLinha));
    if (m_buffer.size() >= tamanhoBloco)
        descarrega();
    m_inicioLinha = m_buffer.size();
}

void ArquivoSagres::fecha()
{
    if (!m_arquivo.isOpen())
        return;
    descarrega();
    try {
        m_arquivo.commit();
    } catch (const io::IoError &erro) {
        throw ErroArquivo(erro);
    }
}

void ArquivoSagres::descarta()
{
    try {
        m_arquivo.withdraw();
    } catch (const io::IoError &erro) {
        throw ErroArquivo(erro);
    }
}

void ArquivoSagres::descarrega()
{
    if (m_buffer.isEmpty())
        return;
    try {
        m_arquivo.write(m_buffer);
    } catch (const io::IoError &erro) {
        throw ErroArquivo(erro);
    }
    m_gravados += m_buffer.size();
    // Emptied, not cleared: clear() gives the block back, and a file of wide
    // records then spent half its time growing the buffer again.
    m_buffer.resize(0);
}
