#include "sagres_files/skeleton/ArquivoSagres.h"

#include "core/helpers/Formatadores.h"
#include "sagres_files/run/ErroArquivo.h"
#include "platform/text/Win1252.h"

namespace {

constexpr qsizetype tamanhoBloco = 1 << 20;

} // namespace

ArquivoSagres::ArquivoSagres(const QString &caminho) : m_caminho(caminho), m_arquivo(caminho)
{
    if (QFile::exists(caminho) && !QFile::remove(caminho))
        throw ErroArquivo(QStringLiteral("substituir"), caminho, m_arquivo.errorString());
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroArquivo(QStringLiteral("criar"), caminho, m_arquivo.errorString());
    m_buffer.reserve(tamanhoBloco + 4096);
}

ArquivoSagres::~ArquivoSagres() = default;

void ArquivoSagres::campo(const QString &texto, int largura)
{
    m_buffer += text::encodeWin1252(EspacosDireita(largura, texto));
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
    if (!m_arquivo.flush())
        throw ErroArquivo(QStringLiteral("gravar"), m_caminho, m_arquivo.errorString());
    m_arquivo.close();
    if (m_arquivo.error() != QFileDevice::NoError)
        throw ErroArquivo(QStringLiteral("fechar"), m_caminho, m_arquivo.errorString());
}

void ArquivoSagres::descarrega()
{
    if (m_buffer.isEmpty())
        return;
    if (m_arquivo.write(m_buffer) != m_buffer.size())
        throw ErroArquivo(QStringLiteral("gravar"), m_caminho, m_arquivo.errorString());
    m_buffer.clear();
}
