// A stand-in for `pulsewright-render --verify` until the command line takes the option: runs
// runVerify as a whole process, so the benchmark times what a user's run will cost.
//
// Usage: verify_driver [--json] [--allow-jumps] FILE...

#include "run_verify.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    VerifyOptions options;
    QStringList files;
    for (const QString& argument : app.arguments().mid(1)) {
        if (argument == "--json")
            options.json = true;
        else if (argument == "--allow-jumps")
            options.allowJumps = true;
        else
            files << argument;
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runVerify(files, options, out, err);
}
