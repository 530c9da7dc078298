/*
 * Reads the demo's generated SAGRES files back into the JSON rows a web query would return.
 * Respostas passes each delivery's files to arquivoEnviado. That function finds each file's box
 * from its name, cuts its records into fields with RegistrosArquivo using the widths of the
 * program's writers, turns each record into a row following the TipoResposta of that box, and sums
 * the box's value field. The rows collect in one map keyed by kind, shared by all deliveries, and
 * each delivery adds its own entry under tipoEnvios. Any unreadable file or value stops the whole
 * call through falha.
 */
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
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace sagresdemo {

namespace {

[[noreturn]] void falha(const QString &texto)
{
    throw std::runtime_error(texto.toStdString());
}

/// The field widths of each box's writer, read from the program's own
/// writers so that the fields are cut where the files put them.
const std::vector<int> &largurasDa(int caixa)
{
    // Built once, on the first call, from DescricoesPrograma. Each box's list holds its fields'
    // widths in the writer's field order, which is also the order RegistrosArquivo cuts the record
    // in.
    static const std::map<int, std::vector<int>> larguras = [] {
        std::map<int, std::vector<int>> porCaixa;
        for (const DescricaoEscritor &d : DescricoesPrograma())
            for (const CampoRegistro &campo : d.campos)
                porCaixa[d.caixa].push_back(campo.largura);
        return porCaixa;
    }();
    const auto achado = larguras.find(caixa);
    if (achado == larguras.end())
        falha(u"a caixa %1 não tem escritor"_s.arg(caixa));
    return achado->second;
}

/// An amount as the files write it: zero-padded digits with a decimal
/// comma, the sign first when negative ("-000000001234,50").
text::Decimal valorDe(const QString &campo)
{
    // The comma becomes a point for parse. The comma check then refuses any field without a
    // decimal comma, such as "1234", whatever parse makes of it.
    const auto valor = text::Decimal::parse(campo.trimmed().replace(u',', u'.'));
    if (!valor || !campo.contains(u','))
        falha(u"valor ilegível: \"%1\""_s.arg(campo));
    return *valor;
}

QJsonValue leMembro(const Membro &membro, const QStringList &campos, const QDate &periodo)
{
    // Periodo reads no field (its campo is -1), so it must return before campos.at is reached.
    if (membro.leitura == Leitura::Periodo)
        return periodo.toString(u"MM/yyyy"_s);
    const QString texto = campos.at(membro.campo).trimmed();
    // The date is parsed once for the three date readings. A blank or malformed field gives an
    // invalid QDate, which those cases turn into null, so objeto leaves the member out.
    const QDate dia = QDate::fromString(texto, u"ddMMyyyy"_s);
    bool numero = false;
    switch (membro.leitura) {
    case Leitura::Texto:
        return texto;
    case Leitura::Inteiro: {
        const int valor = texto.toInt(&numero);
        // Non-numeric text gives null, so the member is dropped rather than written as 0.
        return numero ? QJsonValue(valor) : QJsonValue();
    }
    case Leitura::Valor:
        // Goes through valorDe, so an unreadable amount throws instead of being dropped.
        return valorDe(texto).toDouble();
    case Leitura::DataIso:
        return dia.isValid() ? QJsonValue(dia.toString(Qt::ISODate)) : QJsonValue();
    case Leitura::DataBr:
        // Only the order of the date changes here: "05032019" becomes "05/03/2019".
        return dia.isValid() ? QJsonValue(dia.toString(u"dd/MM/yyyy"_s)) : QJsonValue();
    case Leitura::Competencia:
        // Only the month and year of the ddMMyyyy field are kept: "15032019" becomes "03/2019".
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
    // The match ignores letter case, and the first kind in TiposArquivo order that matches wins.
    for (const TipoArquivo &tipo : TiposArquivo())
        if (nome.compare(prefixo + tipo.nomeBase, Qt::CaseInsensitive) == 0)
            return &tipo;
    return nullptr;
}

// Returns null when the box has no reply kind; arquivoEnviado then lists the file without rows or
// a sum.
const TipoResposta *tipoRespostaDa(int caixa)
{
    for (const TipoResposta &tipo : TiposResposta())
        if (tipo.caixa == caixa)
            return &tipo;
    return nullptr;
}

/// The field a delivery sums for a file of the kind.
int campoSomado(const TipoResposta &tipo)
{
    // The summed field is looked up by name among the top-level members only, so membroValor must
    // name one of those, not a nested member.
    for (const Membro &membro : tipo.membros)
        if (membro.nome == tipo.membroValor)
            return membro.campo;
    falha(u"%1 não tem o membro %2"_s.arg(tipo.tipo, tipo.membroValor));
}

/// A month's files are sent on the 10th of the next month.
QDate diaDeEnvio(const EnvioDemo &envio)
{
    // Takes day 10 of the file's own month and moves it one month on. April 2019 gives 2019-05-10,
    // and December moves into January of the next year.
    return QDate(envio.ano, envio.mes, 10).addMonths(1);
}

/// One file of a delivery as the deliveries list it; the rows of its
/// records go to the listing of its kind.
QJsonObject arquivoEnviado(const EnvioDemo &envio, const QString &caminho, std::map<QString, QJsonArray> &respostas)
{
    const QDate periodo(envio.ano, envio.mes, 1);
    const QString enviadoEm = diaDeEnvio(envio).toString(Qt::ISODate);
    const QString nome = QFileInfo(caminho).fileName();
    // The prefix is the unit, then month and year as MMyyyy. Unit 201045 in March 2019 gives
    // 201045032019, the same prefix GeraEnvios builds to find the files.
    const TipoArquivo *tipoArquivo = tipoArquivoDe(nome, envio.unidade + periodo.toString(u"MMyyyy"_s));
    if (!tipoArquivo)
        falha(u"%1 não é um arquivo SAGRES de %2 em %3"_s.arg(nome, envio.unidade, periodo.toString(u"MM/yyyy"_s)));
    const std::vector<QStringList> registros = RegistrosArquivo(caminho, tipoArquivo->caixa);
    // diaCompetencia is the last day of the month, for example 30 for April. A file without
    // records is marked semMovimentacao "Sim".
    QJsonObject enviado{{u"nome"_s, nome},
                        {u"anoCompetencia"_s, envio.ano},
                        {u"mesCompetencia"_s, envio.mes},
                        {u"diaCompetencia"_s, periodo.daysInMonth()},
                        {u"numeroLinhas"_s, qint64(registros.size())},
                        {u"semMovimentacao"_s, registros.empty() ? u"Sim"_s : u"Não"_s},
                        {u"enviadoEm"_s, enviadoEm},
                        {u"atualizadoEm"_s, enviadoEm + u"T09:00:00"_s}};
    if (const TipoResposta *tipo = tipoRespostaDa(tipoArquivo->caixa)) {
        const int somado = campoSomado(*tipo);
        text::Decimal soma = text::Decimal::fromInt(0);
        for (const QStringList &campos : registros) {
            // Each row goes to the shared listing of its kind, so rows from all deliveries collect
            // there in delivery order.
            respostas[tipo->tipo].append(linhaResposta(*tipo, campos, periodo));
            // The amounts are added as Decimal, so cents add exactly; the total becomes a double
            // only when it is stored.
            soma += valorDe(campos.at(somado));
        }
        enviado.insert(u"somaDosValores"_s, soma.toDouble());
    }
    return enviado;
}

} // namespace

std::vector<QStringList> RegistrosArquivo(const QString &caminho, int caixa)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        falha(u"não foi possível ler %1: %2"_s.arg(caminho, arquivo.errorString()));
    QStringDecoder cp1252("windows-1252");
    // Lines are split on CR LF. A final CR LF leaves one empty piece, which is dropped next, so an
    // empty file yields no records.
    QStringList linhas = QString(cp1252(arquivo.readAll())).split(u"\r\n"_s);
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    std::vector<QStringList> registros;
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        QStringList campos;
        qsizetype inicio = 0;
        // Fields are cut at running offsets in the writer's order: widths 6, 4 and 2 cut a
        // 12-character line at 0, 6 and 10.
        for (int largura : largurasDa(caixa)) {
            campos << linhas[n].mid(inicio, largura);
            inicio += largura;
        }
        // inicio now holds the sum of the widths, so any line shorter or longer than the record
        // throws, reporting its 1-based line number.
        if (inicio != linhas[n].size())
            falha(u"%1, linha %2: %3 caracteres, o registro tem %4"_s.arg(caminho)
                      .arg(n + 1)
                      .arg(linhas[n].size())
                      .arg(inicio));
        registros.push_back(campos);
    }
    return registros;
}

std::map<QString, QJsonArray> Respostas(const std::vector<EnvioDemo> &envios)
{
    std::map<QString, QJsonArray> respostas;
    // Every reply kind gets an entry up front, so a kind with no rows still appears, as an empty
    // array.
    for (const TipoResposta &tipo : TiposResposta())
        respostas[tipo.tipo];
    for (const EnvioDemo &envio : envios) {
        QJsonArray arquivos;
        for (const QString &caminho : envio.arquivos)
            arquivos.append(arquivoEnviado(envio, caminho, respostas));
        // The delivery's ano, mes and dia are those of its send date, not of the period it
        // delivers.
        const QDate enviadoEm = diaDeEnvio(envio);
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
