// Runs one registered window test class, named by the first argument (all of them without
// one), on the offscreen platform unless another is asked for. An argument QT_NAME=value sets
// that variable before Qt starts (Wine passes no QT_ variable on to a Windows program).

#include "support/GuiFixture.h"
#include "windows/Application.h"

#include <QTest>

#include <cstring>
#include <vector>

int main(int argc, char **argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char *equals = std::strchr(argv[i], '=');
        if (std::strncmp(argv[i], "QT_", 3) == 0 && equals)
            qputenv(QByteArray(argv[i], static_cast<int>(equals - argv[i])), QByteArray(equals + 1));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    outfitter::TApplication app(argc, argv);

    std::vector<char *> args(argv, argv + argc);
    const auto &registry = outfitter::test::TestRegistry();
    std::vector<std::string> selected;
    if (args.size() > 1 && registry.count(args[1])) {
        selected.push_back(args[1]);
        args.erase(args.begin() + 1);
    } else {
        for (const auto &entry : registry)
            selected.push_back(entry.first);
    }
    int failed = 0;
    for (const std::string &name : selected) {
        auto test = registry.at(name)();
        failed += QTest::qExec(test.get(), static_cast<int>(args.size()), args.data());
    }
    return failed == 0 ? 0 : 1;
}
