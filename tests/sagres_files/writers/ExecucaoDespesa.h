#pragma once

// A month's run of the expense writers over the demo municipality, with the
// demo's court tables (or the test's own) in the table-definition folder.
#include "tests/sagres_files/support/ExecucaoEscritores.h"

#include <QFileInfo>

namespace testsupport {

class ExecucaoDespesa : public ::testing::Test {
protected:
    using Escritor = DescricaoEscritor (*)();

    void SetUp() override
    {
        for (const char *tabela : {"TCEPB_ELEMDESP_2013.XML", "TCEPB_SUBELEMDESP_2013.XML"}) {
            const QString destino = inst.pastaTabdef() + QString::fromLatin1(tabela);
            QFile::remove(destino);
            ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("court/") + QString::fromLatin1(tabela)), destino));
        }
    }

    /// Replaces a court table by one with the given rows, each a list of
    /// (column, value) attributes.
    void tabela(const char *arquivo, const QStringList &colunas, const std::vector<QStringList> &linhas)
    {
        QByteArray xml = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
        for (const QString &c : colunas)
            xml += "<FIELD attrname=\"" + c.toLatin1() + "\" fieldtype=\"string\" WIDTH=\"20\"/>";
        xml += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
        for (const QStringList &l : linhas) {
            xml += "<ROW";
            for (int i = 0; i < l.size(); ++i)
                xml += " " + colunas[i].toLatin1() + "=\"" + l[i].toLatin1() + "\"";
            xml += "/>";
        }
        xml += "</ROWDATA></DATAPACKET>";
        InstalacaoKova::escreve(inst.pastaTabdef() + QString::fromLatin1(arquivo), xml);
    }

    /// Runs the month (1 = January ... 12) for the town hall with the writers.
    void roda(int mes, std::initializer_list<Escritor> escritores)
    {
        preparaRodada(mes, escritores);
        inst.modulo->_Gerar();
    }
    /// Puts the writers on their boxes and fills the screen for the town
    /// hall's month with exactly those boxes, ready for "Gerar".
    void preparaRodada(int mes, std::initializer_list<Escritor> escritores)
    {
        std::vector<int> caixas;
        for (Escritor e : escritores) {
            Registra(inst, e);
            caixas.push_back(e().caixa);
        }
        inst.escolheMes(mes);
        inst.preenche(caixas);
    }
    QString caminho(const QString &nome) const { return inst.saida() + inst.modulo->Valores.prefixoNome + nome; }
    QStringList linhas(const QString &nome) const { return LinhasArquivo(caminho(nome)); }
    bool existe(const QString &nome) const { return QFileInfo::exists(caminho(nome)); }
    /// The file's lines, each checked against its layout's record length.
    QStringList registros(const QString &nome, int largura) const { return comLargura(nome, linhas(nome), largura); }
    /// The lines of the file `nome`, each checked against the record length.
    static QStringList comLargura(const QString &nome, const QStringList &linhas, int largura)
    {
        for (const QString &linha : linhas)
            EXPECT_EQ(linha.size(), largura) << nome.toStdString() << ": " << linha.toStdString();
        return linhas;
    }
    QStringList erros() { return ErrosRegistrados(*inst.modulo); }

    InstalacaoGeracao inst;
};

} // namespace testsupport
