// The window as Tempario meets it on Windows: this program plays Tempario. It makes a window of
// its own and starts the program with "otra" and that window's handle, as Tempario starts it.
// The program must sit inside it, at its top-left corner, as a child window; closing it must
// write Tempario.ini beside the program and end the process; the keyboard must reach it once
// it is clicked. Started with "importar" and given a file that does not exist, the message box
// "No existe archivo" opens; destroying Tempario's window then must end the process within seconds,
// having written Transformado=0. A process that does not end is caught by CTest's timeout.
//
// Given a scaling in dots per inch (120 for 125 %, 144 for 150 %), the program is started with
// that scaling while this Tempario, like the real one, knows nothing of scaling: the form must
// lie wholly inside Tempario's window, neither scaled twice nor clipped.
//
// Usage: host_mode_windows PROGRAM.exe [DPI]
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace {

int failures = 0;

void check(bool condition, const std::string& message) {
    std::printf("%s%s\n", condition ? "bien:  " : "FALLO: ", message.c_str());
    std::fflush(stdout);
    failures += condition ? 0 : 1;
}

// Tempario's window answers its messages while the program starts inside it.
void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

HWND makeHostWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TemparioPrueba";
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&windowClass);
    HWND host = CreateWindowExW(0, L"TemparioPrueba", L"Tempario", WS_OVERLAPPEDWINDOW, 40, 30, 664,
                                524, nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(host, SW_SHOW);
    UpdateWindow(host);
    return host;
}

PROCESS_INFORMATION start(const std::wstring& program, const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::printf("FALLO: no se puede iniciar el programa\n");
        std::exit(1);
    }
    return process;
}

// Waits, answering the host's messages, until the program's window is a child of the host.
HWND waitForChild(HWND host) {
    std::printf("esperando: la ventana dentro de la de Tempario\n");
    std::fflush(stdout);
    for (;;) {
        pumpMessages();
        if (HWND child = FindWindowExW(host, nullptr, nullptr, nullptr);
            child && IsWindowVisible(child)) {
            return child;
        }
        Sleep(50);
    }
}

void send(INPUT input) {
    SendInput(1, &input, sizeof input);
    pumpMessages();
    Sleep(100);
    pumpMessages();
}

void clickAt(int x, int y) {
    SetCursorPos(x, y);
    for (const DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flag;
        send(input);
    }
}

void pressAltAnd(WORD key) {
    for (const auto& [code, up] :
         {std::pair<WORD, bool>{VK_MENU, false}, {key, false}, {key, true}, {VK_MENU, true}}) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        send(input);
    }
}

DWORD waitForEnd(const PROCESS_INFORMATION& process) {
    while (WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT) {
        pumpMessages();
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

void typeText(const std::wstring& text) {
    for (const wchar_t character : text) {
        for (const DWORD flag :
             {DWORD(KEYEVENTF_UNICODE), DWORD(KEYEVENTF_UNICODE | KEYEVENTF_KEYUP)}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = character;
            input.ki.dwFlags = flag;
            send(input);
        }
    }
}

void pressKey(WORD key) {
    for (const bool up : {false, true}) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        send(input);
    }
}

// Waits, answering the host's messages, for a visible top-level window with this caption.
HWND waitForWindow(const wchar_t* caption) {
    for (;;) {
        pumpMessages();
        if (HWND window = FindWindowW(nullptr, caption); window && IsWindowVisible(window)) {
            return window;
        }
        Sleep(50);
    }
}

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The user's scaling (Control Panel > Desktop > LogPixels) for as long as the object lives: the
// programs started meanwhile take it.
class UserScaling {
  public:
    explicit UserScaling(DWORD dpi) {
        DWORD size = sizeof before_;
        had_ = RegGetValueW(HKEY_CURRENT_USER, kKey, L"LogPixels", RRF_RT_REG_DWORD, nullptr,
                            &before_, &size) == ERROR_SUCCESS;
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"LogPixels", REG_DWORD, &dpi, sizeof dpi);
    }
    ~UserScaling() {
        if (had_) {
            RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"LogPixels", REG_DWORD, &before_,
                            sizeof before_);
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"LogPixels");
        }
    }
    UserScaling(const UserScaling&) = delete;
    UserScaling& operator=(const UserScaling&) = delete;

  private:
    static constexpr const wchar_t* kKey = L"Control Panel\\Desktop";
    DWORD before_ = 96;
    bool had_ = false;
};

}  // namespace

int main() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count != 2 && count != 3) {
        std::printf("Uso: host_mode_windows PROGRAMA.exe [PPP]\n");
        return 2;
    }

    const std::filesystem::path program = std::filesystem::absolute(arguments[1]);
    const auto ini = program.parent_path() / "Tempario.ini";
    std::filesystem::remove(ini);

    // This Tempario takes its scaling first, as the real one did when it started; the program is
    // then started at the user's new scaling.
    HWND host = makeHostWindow();
    std::optional<UserScaling> scaling;
    if (count == 3) {
        scaling.emplace(static_cast<DWORD>(std::wcstoul(arguments[2], nullptr, 10)));
    }
    wchar_t handle[32];
    std::swprintf(handle, 32, L"%lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(host)));
    const PROCESS_INFORMATION process = start(program.wstring(), std::wstring(L"otra ") + handle);
    HWND child = waitForChild(host);

    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    check((style & WS_CHILD) != 0, "es una ventana hija de la de Tempario");
    check((style & WS_CAPTION) != WS_CAPTION, "sin marco ni barra de título propios");
    RECT placed{};
    GetWindowRect(child, &placed);
    POINT corner{0, 0};
    ClientToScreen(host, &corner);
    check(placed.left == corner.x && placed.top == corner.y,
          "en la esquina superior izquierda de Tempario (está en " +
              std::to_string(placed.left - corner.x) + ", " +
              std::to_string(placed.top - corner.y) + ")");
    RECT client{};
    GetClientRect(host, &client);
    check(placed.right <= corner.x + client.right && placed.bottom <= corner.y + client.bottom,
          "entera dentro de la ventana de Tempario (" + std::to_string(placed.right - placed.left) +
              "×" + std::to_string(placed.bottom - placed.top) + " en " +
              std::to_string(client.right) + "×" + std::to_string(client.bottom) + ")");
    wchar_t caption[256] = {};
    GetWindowTextW(child, caption, 256);
    check(std::wstring(caption) == L"Exportar e importar datos entre Tempario y Séneca",
          "título exacto incrustada");

    // The keyboard reaches the embedded window: a click in it, then Alt+S, the mnemonic of
    // "&Salir". The process ends and leaves its result for Tempario.
    SetForegroundWindow(host);
    clickAt(placed.left + 300, placed.top + 100);
    pressAltAnd('S');
    const DWORD status = waitForEnd(process);
    check(status == 0, "el proceso termina al cerrarse (código " + std::to_string(status) + ")");
    const std::string written = contentOf(ini);
    check(written.find("Transformado=0") != std::string::npos,
          "Tempario.ini recibe Transformado=0: " + written);
    std::filesystem::remove(ini);
    DestroyWindow(host);

    // Tempario's window destroyed while a message box of the program is open.
    host = makeHostWindow();
    std::swprintf(handle, 32, L"%lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(host)));
    const PROCESS_INFORMATION importing =
        start(program.wstring(), std::wstring(L"importar ") + handle);
    std::printf("esperando: el diálogo de archivo\n");
    std::fflush(stdout);
    SetForegroundWindow(waitForWindow(L"Archivo XML"));
    typeText(L"noexiste.xml");
    pressKey(VK_RETURN);
    std::printf("esperando: el mensaje\n");
    std::fflush(stdout);
    waitForWindow(L"TransQuimboSeneca");
    DestroyWindow(host);
    std::printf("esperando: el final del proceso sin la ventana de Tempario\n");
    std::fflush(stdout);
    waitForEnd(importing);  // a process left running is CTest's timeout
    const std::string afterHost = contentOf(ini);
    check(afterHost.find("Transformado=0") != std::string::npos,
          "Tempario.ini recibe Transformado=0: " + afterHost);
    std::filesystem::remove(ini);
    LocalFree(arguments);
    if (failures) {
        std::printf("%d comprobaciones fallidas\n", failures);
    }
    return failures ? 1 : 0;
}
