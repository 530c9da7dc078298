#pragma once

// Conservation of money across a run: what the files carry plus what the run
// rejects equals a plain sum of the source rows. The month runs on the demo
// municipality with the awkward rows of linhas_dificeis/ added (every file of
// that folder, in name order, on top of the demo rows), so every family meets
// the same several splits, cheques, retentions, same-day reversals, missing
// units and creditors, accounts without digits and second entity.
#include "platform/fb/ScriptRunner.h"
#include "platform/text/Decimal.h"
#include "tests/sagres_files/writers/ExecucaoDespesa.h"

#include <QDir>
#include <QMap>
#include <QSet>
#include <memory>

namespace testsupport {

class Conservacao : public ExecucaoDespesa {
protected:
    void SetUp() override
    {
        ExecucaoDespesa::SetUp();
        const QDir pasta(QStringLiteral(PRAVOLT_SOURCE_DIR "/tests/sagres_files/writers/linhas_dificeis"));
        for (const QString &nome : pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            fb::ScriptRunner(dm->Conexao.Conexao()).runFile(pasta.filePath(nome));
        inst.criaModulo();
    }

    /// Runs the month for an entity and managing unit with the writers.
    void rodaEntidade(int mes, const QString &empresa, const QString &unidade,
                      std::initializer_list<Escritor> escritores)
    {
        std::vector<int> caixas;
        for (Escritor e : escritores) {
            Registra(inst, e);
            caixas.push_back(e().caixa);
        }
        inst.escolheMes(mes);
        inst.preenche(caixas);
        inst.tela->edempresa.defineTexto(empresa);
        inst.tela->edunidade.defineTexto(unidade);
        inst.modulo->_Gerar();
    }

    /// A file of a run, the records of its rejected rows apart.
    struct Registros {
        QStringList aceitos;
        QStringList rejeitados;
    };
    /// Runs the month for an entity and managing unit with one writer whose
    /// file is kept even when rows are rejected (a run deletes such a file),
    /// so that the rejected rows' amounts can be read too: every check still
    /// runs on every row and marks it, but lets the file be written.
    Registros rodaGuardando(int mes, const QString &empresa, const QString &unidade, Escritor escritor,
                            const QString &arquivo)
    {
        struct Marcas {
            int linha = -1;
            QSet<int> rejeitadas;
        };
        const auto marcas = std::make_shared<Marcas>();
        DescricaoEscritor d = escritor();
        for (VerificacaoLinha &v : d.verificacoes)
            v.falha = [falha = std::move(v.falha), marcas](const LinhaConsulta &l, TDM_GeraArquivoTXT &m) {
                if (falha(l, m))
                    marcas->rejeitadas.insert(marcas->linha);
                return false;
            };
        d.verificacoes.insert(d.verificacoes.begin(),
                              VerificacaoLinha{[marcas](const LinhaConsulta &, TDM_GeraArquivoTXT &) {
                                                   ++marcas->linha;
                                                   return false;
                                               },
                                               {}, {}, {}});
        inst.modulo->Escritores[d.caixa] = [d](TDM_GeraArquivoTXT &m) { ExecutaEscritor(m, d); };
        inst.escolheMes(mes);
        inst.preenche({d.caixa});
        inst.tela->edempresa.defineTexto(empresa);
        inst.tela->edunidade.defineTexto(unidade);
        inst.modulo->_Gerar();
        const QStringList todas = linhas(arquivo);
        // Leading records come before the first row's.
        const int iniciais = int(todas.size()) - (marcas->linha + 1);
        Registros r;
        for (int i = 0; i < todas.size(); ++i)
            (i >= iniciais && marcas->rejeitadas.contains(i - iniciais) ? r.rejeitados : r.aceitos) << todas[i];
        return r;
    }

    /// An amount field of a record ("0000000015000,00", maybe signed).
    static text::Decimal valorCampo(const QString &linha, int inicio, int largura)
    {
        const auto v = text::Decimal::parse(linha.mid(inicio, largura));
        EXPECT_TRUE(v.has_value()) << "not an amount at " << inicio << ": " << linha.toStdString();
        return v.value_or(text::Decimal());
    }
    /// The sum of an amount field over a file's records.
    static text::Decimal somaCampo(const QStringList &linhas, int inicio, int largura)
    {
        text::Decimal soma;
        for (const QString &l : linhas)
            soma += valorCampo(l, inicio, largura);
        return soma;
    }
    /// Fails for each key (the record's text at the given places) that more
    /// than one record carries: a source row written twice.
    static void semChaveRepetida(const QStringList &linhas, const std::vector<std::pair<int, int>> &chave,
                                 const char *arquivo)
    {
        QSet<QString> vistas;
        for (const QString &l : linhas) {
            QString k;
            for (const auto &[inicio, largura] : chave)
                k += l.mid(inicio, largura) + u'|';
            EXPECT_FALSE(vistas.contains(k)) << arquivo << ": key written twice: " << k.toStdString();
            vistas.insert(k);
        }
    }
    /// A plain sum over the source rows (NULL as zero), with bound values.
    text::Decimal somaFonte(const QString &sql, std::vector<fb::Value> valores = {})
    {
        const fb::Value v = inst.consulta(sql, std::move(valores));
        return v.isNull() ? text::Decimal() : v.toDecimal();
    }
    /// The error log's rows of one TIPO, by ID.
    QStringList idsRejeitados(const QString &tipo)
    {
        QStringList ids;
        for (const QString &e : erros()) {
            const QStringList partes = e.split(u'|');
            if (partes.value(0) == tipo)
                ids << partes.value(1);
        }
        return ids;
    }
};

} // namespace testsupport
