#pragma once

// Conservation of money across a run: what the files carry plus what the run
// rejects equals a plain sum of the source rows. The month runs on the demo
// municipality with the awkward rows of linhas_dificeis/ added (every file of
// that folder, in name order, on top of the demo rows), so every family meets
// the same several splits, cheques, retentions, same-day reversals, missing
// units and creditors, accounts without digits and second entity.
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Statement.h"
#include "platform/text/Decimal.h"
#include "tests/sagres_files/writers/ExecucaoDespesa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <map>

namespace testsupport {

/// Keeps each file of a run as its writer wrote it, a file with rejected rows
/// too, which never takes its final name: the rejected rows' records are in
/// it beside the others. It reads the records of `modulo`'s runs as the
/// writers hand them over, while it lives.
class ArquivosGerados final {
public:
    explicit ArquivosGerados(TDM_GeraArquivoTXT &modulo) : m_modulo(modulo)
    {
        m_modulo.Destino.registroEntregue = [this](const QString &caminho, QByteArrayView registro) {
            m_bytes[QFileInfo(caminho).fileName()].append(registro);
        };
    }
    ~ArquivosGerados() { m_modulo.Destino.registroEntregue = nullptr; }
    ArquivosGerados(const ArquivosGerados &) = delete;
    ArquivosGerados &operator=(const ArquivosGerados &) = delete;

    /// Each file's records as written, by file name (with the run's prefix).
    QMap<QString, QStringList> arquivos() const
    {
        QMap<QString, QStringList> linhas;
        for (auto i = m_bytes.cbegin(); i != m_bytes.cend(); ++i) {
            QString texto = QString::fromLatin1(i.value());
            if (texto.endsWith(u"\r\n"))
                texto.chop(2);
            linhas[i.key()] = texto.isEmpty() ? QStringList() : texto.split(u"\r\n"_qs);
        }
        return linhas;
    }

private:
    TDM_GeraArquivoTXT &m_modulo;
    QMap<QString, QByteArray> m_bytes;
};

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

    /// Runs the month for an entity and managing unit with the writers. A
    /// file with rejected rows is listed and deleted as in any run, and kept
    /// for the test: gerados() reads every record the writer wrote, rejected
    /// or not, and the error log says which rows were rejected.
    void rodaEntidade(int mes, const QString &empresa, const QString &unidade,
                      std::initializer_list<Escritor> escritores)
    {
        preparaRodada(mes, escritores);
        inst.tela->edempresa.defineTexto(empresa);
        inst.tela->edunidade.defineTexto(unidade);
        ArquivosGerados guarda(*inst.modulo);
        inst.modulo->_Gerar();
        m_gerados = guarda.arquivos();
    }
    /// The records the last rodaEntidade wrote to `nome` ("Pagamentos.txt"),
    /// rejected or not.
    QStringList gerados(const QString &nome) const { return m_gerados.value(inst.modulo->Valores.prefixoNome + nome); }
    /// As gerados(), each record checked against its layout's length.
    QStringList registrosGerados(const QString &nome, int largura) const
    {
        return comLargura(nome, gerados(nome), largura);
    }

    /// The records of a commitment (field 4) the last run wrote to a file,
    /// rejected or not; of one day when `dia` ("ddmmyyyy" at position 29) is
    /// given.
    QStringList doEmpenho(const QString &arquivo, int largura, const QString &empenho, const QString &dia = {})
    {
        QStringList r;
        for (const QString &l : registrosGerados(arquivo, largura))
            if (l.mid(15, 7) == empenho && (dia.isEmpty() || l.mid(29, 8) == dia))
                r << l;
        r.sort();
        return r;
    }
    /// The given fields (start, width) of each record doEmpenho() finds, one
    /// line per record, sorted: what a table of expected records compares.
    std::string camposDoEmpenho(const QString &arquivo, int largura, const QString &empenho,
                                const std::vector<std::pair<int, int>> &campos)
    {
        QStringList obtidos;
        for (const QString &r : doEmpenho(arquivo, largura, empenho)) {
            QString linha;
            for (const auto &[inicio, tamanho] : campos)
                linha += r.mid(inicio, tamanho);
            obtidos << linha;
        }
        obtidos.sort();
        return obtidos.join(u'\n').toStdString();
    }
    /// The rows of a source query bound to an entity.
    std::vector<std::vector<fb::Value>> linhasFonte(const QString &sql, int empresa)
    {
        fb::Statement consulta(dm->Conexao.Conexao(), nullptr, sql);
        consulta.setParameters({fb::Value(std::int64_t(empresa))});
        consulta.execute();
        std::vector<std::vector<fb::Value>> linhas;
        while (consulta.fetch())
            linhas.push_back(consulta.row());
        return linhas;
    }
    /// "key = amount" lines, one per key: what the records carry, or the
    /// source rows, summed by key.
    static QStringList porChave(const std::map<QString, text::Decimal> &somas)
    {
        QStringList r;
        for (const auto &[chave, soma] : somas)
            r << chave + QStringLiteral(" = ") + soma.toString();
        return r;
    }
    /// An amount field of a record ("0000000015000,00", maybe signed).
    static text::Decimal valorCampo(const QString &linha, int inicio, int largura)
    {
        const auto v = text::Decimal::parse(linha.mid(inicio, largura));
        EXPECT_TRUE(v.has_value()) << "not an amount at " << inicio << ": " << linha.toStdString();
        return v.value_or(text::Decimal());
    }
    /// The sum of an amount field over a file's records. A blank amount is
    /// that of a row rejected for an amount longer than its field: the caller
    /// adds it from the source, by the error log's ID (idsValorLongo).
    static text::Decimal somaCampo(const QStringList &linhas, int inicio, int largura)
    {
        text::Decimal soma;
        for (const QString &l : linhas) {
            if (!l.mid(inicio, largura).trimmed().isEmpty())
                soma += valorCampo(l, inicio, largura);
        }
        return soma;
    }
    /// How many records carry a blank amount (rows rejected for a longer one).
    static int valoresEmBranco(const QStringList &linhas, int inicio, int largura)
    {
        return int(std::count_if(linhas.cbegin(), linhas.cend(), [&](const QString &l) {
            return l.mid(inicio, largura).trimmed().isEmpty();
        }));
    }
    /// The IDs under which the error log of one TIPO rejects a row for an
    /// amount longer than its field.
    QStringList idsValorLongo(const QString &tipo)
    {
        QStringList ids;
        for (const QString &e : erros()) {
            const QStringList partes = e.split(u'|');
            if (partes.value(0) == tipo && partes.value(2).contains(QStringLiteral(" EXCEDE O TAMANHO DO CAMPO VALOR")))
                ids << partes.value(1);
        }
        return ids;
    }
    /// Fails for each key (the record's text at the given places) that more
    /// than one record carries: a source row written twice. A record with a
    /// place left blank (a key missing or too long) is a rejected row's, and
    /// names no source key.
    static void semChaveRepetida(const QStringList &linhas, const std::vector<std::pair<int, int>> &chave,
                                 const char *arquivo)
    {
        QSet<QString> vistas;
        for (const QString &l : linhas) {
            QString k;
            bool emBranco = false;
            for (const auto &[inicio, largura] : chave) {
                emBranco = emBranco || l.mid(inicio, largura).trimmed().isEmpty();
                k += l.mid(inicio, largura) + u'|';
            }
            if (emBranco)
                continue;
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

private:
    QMap<QString, QStringList> m_gerados;
};

} // namespace testsupport
