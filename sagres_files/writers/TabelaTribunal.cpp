#include "sagres_files/writers/TabelaTribunal.h"

#include "core/config/CaminhoSistema.h"
#include "core/config/Configuracao.h"
#include "core/helpers/Utilitarios.h"
#include "platform/data/DataPacketReader.h"
#include "platform/data/FieldText.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

// Kept to this one small reader so that the shared court-tables reader of the
// registers can take its place.
TabelaTribunal TabelaTribunal::Le(const QString &arquivo, const QStringList &colunas)
{
    TabelaTribunal tabela;
    QFile arquivoXml(localizaArquivo(CaminhoSistema(u"TD"_s), arquivo));
    if (!arquivoXml.exists())
        return tabela;
    if (!arquivoXml.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Não foi possível ler a tabela do TCE " + arquivo).toStdString());
    const data::Packet pacote = data::DataPacketReader::read(arquivoXml.readAll());
    std::vector<int> indices;
    for (const QString &coluna : colunas) {
        int achado = -1;
        for (int i = 0; i < int(pacote.meta.fields.size()); ++i)
            if (pacote.meta.fields[i].name.compare(coluna, Qt::CaseInsensitive) == 0)
                achado = i;
        if (achado < 0)
            return tabela;
        indices.push_back(achado);
    }
    for (const data::PacketRow &linha : pacote.rows) {
        QStringList codigos;
        for (int i : indices)
            codigos << data::FieldText::plain(linha.values[i]);
        tabela.m_chaves.insert(chave(codigos));
    }
    tabela.m_carregada = !tabela.m_chaves.isEmpty();
    return tabela;
}

QString TabelaTribunal::codigo(const QString &texto)
{
    QString digitos = SoNumeros(texto);
    while (digitos.size() > 1 && digitos.startsWith(u'0'))
        digitos.remove(0, 1);
    return digitos;
}

QString TabelaTribunal::chave(const QStringList &codigos)
{
    QStringList normais;
    for (const QString &c : codigos)
        normais << codigo(c);
    return normais.join(u'|');
}
