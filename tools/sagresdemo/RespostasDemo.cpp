#include "tools/sagresdemo/RespostasDemo.h"

#include "platform/text/Decimal.h"
#include "sagres_files/run/TiposArquivo.h"
#include "sagres_files/writers/EscritoresPrograma.h"
#include "tools/sagresdemo/TiposResposta.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QStringDecoder>
#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace sagresdemo {

namespace {

[[noreturn]] void falha(const QString &texto)
{
    throw std::runtime_error(texto.toStdString());
}

/// The record layout of each box's writer, read from the program's own
/// writers so that the fields are cut where the files put them.
struct Layout {
    std::vector<int> larguras;
    std::size_t iniciais = 0; ///< leading records the file has before its rows
};

const Layout &layoutDa(int caixa)
{
    static const std::map<int, Layout> layouts = [] {
        std::map<int, Layout> porCaixa;
        for (const DescricaoEscritor &d : DescricoesPrograma()) {
            Layout &layout = porCaixa[d.caixa];
            for (const CampoRegistro &campo : d.campos)
                layout.larguras.push_back(campo.largura);
            layout.iniciais = d.registrosIniciais.size();
        }
        return porCaixa;
    }();
    const auto achado = layouts.find(caixa);
    if (achado == layouts.end())
        falha(u"a caixa %1 não tem escritor"_s.arg(caixa));
    return achado->second;
}

/// An amount as the files write it: digits, the sign first when negative,
/// and either a decimal comma or two implied decimals.
text::Decimal valorDe(const QString &campo)
{
    QString texto = campo.trimmed();
    if (!texto.contains(u','))
        texto.insert(std::max<qsizetype>(texto.size() - 2, 0), u'.');
    const auto valor = text::Decimal::parse(texto.replace(u',', u'.'));
    if (!valor)
        falha(u"valor ilegível: \"%1\""_s.arg(campo));
    return *valor;
}

QJsonValue leMembro(const Membro &membro, const QStringList &campos, const QDate &periodo)
{
    if (membro.leitura == Leitura::Periodo)
        return periodo.toString(u"MM/yyyy"_s);
    const QString texto = campos.at(membro.campo).trimmed();
    const QDate dia = QDate::fromString(texto, u"ddMMyyyy"_s);
    bool numero = false;
    switch (membro.leitura) {
    case Leitura::Texto:
        return texto;
    case Leitura::Inteiro: {
        const int valor = texto.toInt(&numero);
        return numero ? QJsonValue(valor) : QJsonValue();
    }
    case Leitura::Valor:
        return valorDe(texto).toDouble();
    case Leitura::DataIso:
        return dia.isValid() ? QJsonValue(dia.toString(Qt::ISODate)) : QJsonValue();
    case Leitura::DataBr:
        return dia.isValid() ? QJsonValue(dia.toString(u"dd/MM/yyyy"_s)) : QJsonValue();
    case Leitura::Competencia:
        return dia.isValid() ? QJsonValue(dia.toString(u"MM/yyyy"_s)) : QJsonValue();
    case Leitura::Periodo:
        break;
    }
    return {};
}

/// The members read, those the field leaves empty (a date never given) left out.
QJsonObject objeto(const std::vector<Membro> &membros, const QStringList &campos, const QDate &periodo)
{
    QJsonObject linha;
    for (const Membro &membro : membros)
        if (const QJsonValue valor = leMembro(membro, campos, periodo); !valor.isNull())
            linha.insert(membro.nome, valor);
    return linha;
}

QJsonObject linhaResposta(const TipoResposta &tipo, const QStringList &campos, const QDate &periodo)
{
    QJsonObject linha = objeto(tipo.membros, campos, periodo);
    for (const MembroObjeto &aninhado : tipo.objetos)
        linha.insert(aninhado.nome, objeto(aninhado.membros, campos, periodo));
    return linha;
}

/// The caixa of a file of the delivery, by its name after the unit and period prefix.
const TipoArquivo *tipoArquivoDe(const QString &nome, const QString &prefixo)
{
    for (const TipoArquivo &tipo : TiposArquivo())
        if (nome.compare(prefixo + tipo.nomeBase, Qt::CaseInsensitive) == 0)
            return &tipo;
    return nullptr;
}

const TipoResposta *tipoRespostaDa(int caixa)
{
    for (const TipoResposta &tipo : TiposResposta())
        if (tipo.caixa == caixa)
            return &tipo;
    return nullptr;
}

} // namespace

std::vector<QStringList> RegistrosArquivo(const QString &caminho, int caixa)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        falha(u"não foi possível ler %1: %2"_s.arg(caminho, arquivo.errorString()));
    QStringDecoder cp1252("windows-1252");
    QStringList linhas = QString(cp1252(arquivo.readAll())).split(u"\r\n"_s);
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    const Layout &layout = layoutDa(caixa);
    std::vector<QStringList> registros;
    for (qsizetype n = qsizetype(layout.iniciais); n < linhas.size(); ++n) {
        QStringList campos;
        qsizetype inicio = 0;
        for (int largura : layout.larguras) {
            campos << linhas[n].mid(inicio, largura);
            inicio += largura;
        }
        if (inicio != linhas[n].size())
            falha(u"%1, linha %2: %3 caracteres, o registro tem %4"_s.arg(caminho).arg(n + 1).arg(linhas[n].size()).arg(inicio));
        registros.push_back(campos);
    }
    return registros;
}

std::map<QString, QJsonArray> Respostas(const std::vector<EnvioDemo> &envios)
{
    std::map<QString, QJsonArray> respostas;
    for (const TipoResposta &tipo : TiposResposta())
        respostas[tipo.tipo];
    for (const EnvioDemo &envio : envios) {
        const QDate periodo(envio.ano, envio.mes, 1);
        const QDate enviadoEm = periodo.addMonths(1).addDays(9);
        const QString prefixo = envio.unidade + periodo.toString(u"MMyyyy"_s);
        QJsonArray arquivos;
        for (const QString &caminho : envio.arquivos) {
            const QString nome = QFileInfo(caminho).fileName();
            const TipoArquivo *tipoArquivo = tipoArquivoDe(nome, prefixo);
            if (!tipoArquivo)
                falha(u"%1 não é um arquivo SAGRES de %2"_s.arg(nome, prefixo));
            const std::vector<QStringList> registros = RegistrosArquivo(caminho, tipoArquivo->caixa);
            QJsonObject enviado{{u"nome"_s, nome},
                                {u"anoCompetencia"_s, envio.ano},
                                {u"mesCompetencia"_s, envio.mes},
                                {u"diaCompetencia"_s, periodo.daysInMonth()},
                                {u"numeroLinhas"_s, qint64(registros.size())},
                                {u"semMovimentacao"_s, registros.empty() ? u"Sim"_s : u"Não"_s},
                                {u"enviadoEm"_s, enviadoEm.toString(Qt::ISODate)},
                                {u"atualizadoEm"_s, enviadoEm.toString(Qt::ISODate) + u"T09:00:00"_s}};
            if (const TipoResposta *tipo = tipoRespostaDa(tipoArquivo->caixa)) {
                const auto somado = std::find_if(tipo->membros.begin(), tipo->membros.end(),
                                                 [&](const Membro &m) { return m.nome == tipo->membroValor; });
                text::Decimal soma = text::Decimal::fromInt(0);
                for (const QStringList &campos : registros) {
                    respostas[tipo->tipo].append(linhaResposta(*tipo, campos, periodo));
                    soma += valorDe(campos.at(somado->campo));
                }
                enviado.insert(u"somaDosValores"_s, soma.toDouble());
            }
            arquivos.append(enviado);
        }
        respostas[tipoEnvios].append(QJsonObject{{u"codUnidadeGestora"_s, envio.unidade},
                                                 {u"tipoEnvio"_s, u"mensal"_s},
                                                 {u"situacao"_s, u"Concluído"_s},
                                                 {u"ano"_s, enviadoEm.year()},
                                                 {u"mes"_s, enviadoEm.month()},
                                                 {u"dia"_s, enviadoEm.day()},
                                                 {u"arquivosEnviados"_s, arquivos}});
    }
    return respostas;
}

} // namespace sagresdemo
