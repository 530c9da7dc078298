#include "sagres_files/skeleton/ArquivoSagres.h"

#include "core/helpers/Formatadores.h"
#include "platform/io/IoError.h"
#include "platform/text/Win1252.h"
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

/// The characters above U+00FF that Windows-1252 places in 0x80-0x9F.
bool especialWin1252(char32_t c)
{
    static constexpr char32_t especiais[] = {0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x0192, 0x02C6,
                                             0x02DC, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
                                             0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};
    return std::find(std::begin(especiais), std::end(especiais), c) != std::end(especiais);
}

ErroArquivo erroArquivo(const io::IoError &erro)
{
    return ErroArquivo(erro.operation(), erro.path(), erro.reason());
}

io::AtomicFile abreParcial(const QString &caminho)
{
    // The file of an earlier run keeps its name until this one is whole.
    try {
        return io::AtomicFile(caminho);
    } catch (const io::IoError &erro) {
        throw erroArquivo(erro);
    }
}

} // namespace

ArquivoSagres::ArquivoSagres(const QString &caminho) : m_caminho(caminho), m_arquivo(abreParcial(caminho))
{
    m_buffer.reserve(tamanhoBloco + 4096);
}

QString ArquivoSagres::LimpaCampo(const QString &texto)
{
    if (std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return imprimivelDireto(c.unicode()); }))
        return texto;
    QString limpo;
    limpo.reserve(texto.size());
    for (const char32_t c : texto.toUcs4()) {
        if (controle(c))
            limpo += QLatin1Char(' ');
        else if (c <= 0xFF || especialWin1252(c))
            limpo += QChar(char16_t(c));
        else
            limpo += QLatin1Char('?');
    }
    return limpo;
}

void ArquivoSagres::campo(const QString &texto, int largura)
{
    m_buffer += text::encodeWin1252(EspacosDireita(largura, LimpaCampo(texto)));
}

void ArquivoSagres::fimLinha()
{
    m_buffer += "\r\n";
    ++m_linhas;
    if (m_buffer.size() >= tamanhoBloco)
        descarrega();
}

void ArquivoSagres::fecha()
{
    if (!m_arquivo.isOpen())
        return;
    descarrega();
    try {
        m_arquivo.commit();
    } catch (const io::IoError &erro) {
        throw erroArquivo(erro);
    }
}

void ArquivoSagres::descarrega()
{
    if (m_buffer.isEmpty())
        return;
    try {
        m_arquivo.write(m_buffer);
    } catch (const io::IoError &erro) {
        throw erroArquivo(erro);
    }
    // Emptied, not cleared: clear() gives the block back, and a file of wide
    // records then spent half its time growing the buffer again.
    m_buffer.resize(0);
}
