#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <map>

namespace sagresdemo {

/// One monthly delivery of the demo: the managing unit, the month, the
/// folder its run wrote into and the files the run left there, in box order
/// (a file with rejected rows is not left, so it is not delivered).
struct EnvioDemo {
    QString unidade;
    int ano = 0;
    int mes = 0;
    QString pasta;
    QStringList arquivos;
};

/// The stand-in's replies for the deliveries, by kind ("empenhos", ...,
/// "envios"): every record of the deliveries' files as the web query reads
/// it, under the member names the listings keep, and the deliveries
/// themselves, each sent on the 10th of the month after its own. Rows come
/// in delivery order, then in the file's order. Throws std::runtime_error
/// when a file cannot be read or a record does not fit its writer's layout.
std::map<QString, QJsonArray> Respostas(const std::vector<EnvioDemo> &envios);

/// The records of a SAGRES file (Windows-1252, lines ended by CR LF), each
/// cut into its fields by the widths of its writer. Throws std::runtime_error
/// when the file cannot be read or a line is not as long as the layout (so
/// a file with a leading record of its own, a daily bank-account file, is
/// not read).
std::vector<QStringList> RegistrosArquivo(const QString &caminho, int caixa);

} // namespace sagresdemo
