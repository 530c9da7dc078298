#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace gerasagres {

/// A command line the runner cannot use; its text says why.
class ErroUso : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What to generate: the installation (its KOVA.INI), the period (a month of
/// the list, the budget opening or one day), the managing unit, the entity,
/// the file kinds and the output folder.
struct PedidoGeracao {
    QString ini;          ///< the product's KOVA.INI
    int mes = -1;         ///< item of the month list: 0 the budget opening, 1..12 the months
    QString dia;          ///< "dd/mm/yyyy" for a daily run
    QString unidade;
    QString empresa;
    QString saida;
    bool consolidado = false;
    /// Box numbers as the screen counts them (1 to 43); empty: the period's own ticks.
    std::vector<int> arquivos;
    /// A picture of the real screen to take during the run; empty: headless.
    QString captura;
    /// The file at whose start the picture is taken.
    int capturaArquivo = 3;
    /// --help or -h: only the help text is asked for, whatever else is given.
    bool ajuda = false;

    /// Reads the arguments (without the program's name); throws ErroUso.
    static PedidoGeracao dosArgumentos(const QStringList &argumentos);
};

/// The command line's help text.
QString uso();

} // namespace gerasagres
