# Stands in for a test that installs the Windows medium when no medium was
# made, so that the test fails and says why instead of vanishing:
#
#   cmake "-DTEST=<name>" "-DMISSING=<what the medium needs>" -P medium_missing.cmake
cmake_minimum_required(VERSION 3.25)
list(JOIN MISSING "\n  - " needs)
message(FATAL_ERROR "${TEST} needs the Windows installation medium, which this build did not make; it needs:\n"
                    "  - ${needs}")
