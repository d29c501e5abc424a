/*
 * Runs the info form tests, then the ring form tests, under one QApplication; failures in the
 * first do not skip the second.
 */
#include <QApplication>

int RunInfoFormTests(int argc, char **argv);
int RunRingFormTests(int argc, char **argv);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int infoFailures = RunInfoFormTests(argc, argv);
    const int ringFailures = RunRingFormTests(argc, argv);
    return infoFailures + ringFailures == 0 ? 0 : 1;
}
