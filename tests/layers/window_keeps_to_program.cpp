// A window file as the build allows it: its interface to the program, the
// stores, the window base. It builds; the two beside it must not.
#include "Program.h"
#include "Stores.h"
#include "Window.h"

QString sectionOf(Program &program)
{
    return program.stores().signIn.signedInEmail();
}
