// Writes what the product's Windows Installer package is built from, for
// make_msi.py: the package's facts and its rows (PackageRows.h).
//
//   write_package_rows OUTPUT-FILE

#include "PackageRows.h"

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: write_package_rows OUTPUT-FILE\n";
        return 2;
    }
    try {
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        installer::package::WritePackageRows(out, installer::package::PackageRows());
        out.close();
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "write_package_rows: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
