// The results report and the configuration files with their names.
#pragma once

#include <string>
#include <vector>

namespace kirnov {

void showResults();        // the results table on the screen
void writeResultsFiles();  // one results file per name of the save list

void writeConfiguration(const std::string& name);  // name + ".CFG"
void readConfiguration();                          // "LAST" or a listed and named configuration

// The lines writeConfiguration puts into a file (without their CR LF).
std::vector<std::string> configurationLines();
// Fills the model from the content of a configuration file (LF or CR LF line
// ends) as readConfiguration does once the file is open; fileName is for the
// message when the content is not valid.
void readConfigurationText(const std::string& content, const std::string& fileName);

// After the answer N to the rerun question: the save question, the unique
// name and the configuration files of the save list.
void saveConfigurations();
void chooseUniqueName();
void promptFileName();
bool configFileExists();
void listConfigurations();

// Base name of the configuration to read, as typed: "LAST" for start-menu
// answer B, the listed choice for C.
extern std::string loadName;

}  // namespace kirnov
