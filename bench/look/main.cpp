// bench_look: what the program's look costs when a screen opens.
//
//   bench_look [rounds]        (default 15)
//
// Lays out the demo installation, connects the database module, then opens
// the generation screen (built, shown at 1280 by 720 and painted whole)
// alternately under the program's look (its style, pinned palette and focus
// colouring) and under the plain style the application starts with. Prints
// the median of each and their ratio; the goal is at most 1.2, and the exit
// code is 1 when it is missed.

#include "bench/common/InstalacaoDemo.h"
#include "bench/common/Mediana.h"
#include "bench/common/Stopwatch.h"
#include "core/look/Aparencia.h"
#include "core/look/TEvFocusColor.h"
#include "sagres_files/screen/TfrmGeraArquivoTXT.h"
#include "tools/gerasagres/InstalacaoAberta.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr double meta = 1.2;

/// Seconds to build, show and paint the generation screen once.
double abreTela()
{
    const benchsupport::Stopwatch relogio;
    auto tela = std::make_unique<TfrmGeraArquivoTXT>();
    tela->resize(1280, 720);
    tela->show();
    const QPixmap pintura = tela->grab();
    QApplication::processEvents();
    const double tempo = relogio.seconds();
    tela.reset();
    return pintura.isNull() ? -1 : tempo;
}

/// The plain style and palette the application starts with.
struct EstiloPadrao {
    QString nome = QApplication::style()->name();
    QPalette cores = QApplication::palette();

    void aplica() const
    {
        QApplication::setStyle(QStyleFactory::create(nome));
        QApplication::setPalette(cores);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    QTemporaryDir pasta;
    benchsupport::InstalaDemo(pasta);
    const gerasagres::InstalacaoAberta instalacao(pasta.filePath(QStringLiteral("bin/KOVA.INI")));
    const EstiloPadrao padrao;
    // Once each first, so both find the database's pages in the cache.
    abreTela();
    std::vector<double> sem;
    std::vector<double> com;
    for (int i = 0; i < rodadas; ++i) {
        padrao.aplica();
        sem.push_back(abreTela());
        const look::Aparencia aparencia = look::InstalaAparencia(aplicacao, nullptr);
        com.push_back(abreTela());
        delete aparencia.corFoco;
    }
    padrao.aplica();
    const double razao = benchsupport::Mediana(com) / benchsupport::Mediana(sem);
    std::printf("generation screen, plain style (%s):  %7.1f ms (median of %d)\n", qPrintable(padrao.nome),
                benchsupport::Mediana(sem) * 1000, rodadas);
    std::printf("generation screen, the program's look: %7.1f ms\n", benchsupport::Mediana(com) * 1000);
    std::printf("ratio look / plain: %.2f (goal: at most %.1f) %s\n", razao, meta, razao <= meta ? "PASS" : "FAIL");
    return razao <= meta ? 0 : 1;
}
