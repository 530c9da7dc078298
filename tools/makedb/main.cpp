// kova_makedb: creates a Firebird database with the embedded engine and runs
// SQL scripts on it (the fixture schema and demo rows).
//
//     kova_makedb [--replace] <target.fdb> <NONE|WIN1252> <script.sql>...

#include "platform/fb/Exception.h"
#include "tools/makedb/BuildRequest.h"
#include "tools/makedb/DatabaseBuilder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    makedb::BuildRequest request;
    try {
        request = makedb::BuildRequest::fromArguments(arguments);
    } catch (const makedb::UsageError &e) {
        err << "kova_makedb: " << e.what() << "\n" << makedb::usage() << "\n";
        return 2;
    }

    try {
        const int statements = makedb::DatabaseBuilder(request).build();
        QTextStream(stdout) << request.target << ": " << statements << " statements\n";
        return 0;
    } catch (const fb::Exception &e) {
        err << "kova_makedb: " << e.context() << "\n" << e.message() << "\n";
    } catch (const std::exception &e) {
        err << "kova_makedb: " << e.what() << "\n";
    }
    return 1;
}
