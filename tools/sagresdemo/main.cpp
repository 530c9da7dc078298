// sagresdemo: writes the stand-in's demo replies from the demo's own files.
//   sagresdemo --ini KOVA.INI --fixtures DIR
// generates January to April 2019 of both managing units over the
// installation of KOVA.INI (a fresh demo installation: the runs mark the
// database as monthly runs do) and writes DIR/<kind>.json for the seventeen
// kinds of the web query. The same database gives the same bytes.

#include "tools/gerasagres/ExecucaoGeracao.h"
#include "tools/sagresdemo/GeracaoDemo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser linha;
    linha.setApplicationDescription(u"Respostas de demonstração do serviço SAGRES simulado, geradas dos arquivos "
                                    u"da base de demonstração."_s);
    linha.addHelpOption();
    const QCommandLineOption ini(u"ini"_s, u"O KOVA.INI da instalação de demonstração."_s, u"KOVA.INI"_s);
    const QCommandLineOption fixtures(u"fixtures"_s, u"Pasta onde gravar <tipo>.json."_s, u"DIR"_s);
    linha.addOptions({ini, fixtures});
    linha.process(app);
    QTextStream erro(stderr);
    if (!linha.isSet(ini) || !linha.isSet(fixtures)) {
        erro << "sagresdemo: informe --ini e --fixtures\n";
        return 2;
    }
    if (!QDir(linha.value(fixtures)).exists()) {
        erro << "sagresdemo: pasta não encontrada: " << linha.value(fixtures) << "\n";
        return 2;
    }
    try {
        const QTemporaryDir pasta;
        if (!pasta.isValid())
            throw std::runtime_error("não foi possível criar uma pasta temporária");
        const auto respostas = sagresdemo::Respostas(sagresdemo::GeraEnvios(linha.value(ini), pasta.path()));
        for (const auto &[tipo, linhas] : respostas) {
            QSaveFile arquivo(linha.value(fixtures) + u'/' + tipo + u".json"_s);
            if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(QJsonDocument(linhas).toJson()) < 0
                || !arquivo.commit())
                throw std::runtime_error(("não foi possível gravar " + arquivo.fileName() + ": "
                                          + arquivo.errorString()).toStdString());
            QTextStream(stdout) << arquivo.fileName() << ": " << linhas.size() << " linhas\n";
        }
    } catch (...) {
        erro << "sagresdemo: " << gerasagres::DescreveErro(std::current_exception()) << "\n";
        return 1;
    }
    return 0;
}
