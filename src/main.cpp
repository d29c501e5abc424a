#include "Application.h"
#include "MainUnit.h"

// Qt takes its own options (-platform and the like) from the command line; the program reads
// nothing else from it.
int main(int argc, char **argv)
{
    outfitter::TApplication app(argc, argv);
    outfitter::TMainForm MainForm;
    MainForm.show();
    app.exec();
    return 0;
}
