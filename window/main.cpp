// Start-up: the application, its title and icon, the one window, the event loop, exit code 0.
#include "application.h"
#include "main_form.h"
#include "start_up.h"

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    describeApplication();
    const auto window = openMainWindow();
    Application::exec();
    return endProgram(0);
}
