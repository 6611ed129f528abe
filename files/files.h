// The results report and the configuration files with their names.
#pragma once

#include <string>

namespace kirnov {

void showResults();        // the results table on the screen
void writeResultsFiles();  // one results file per name of the save list

void writeConfiguration(const std::string& name);  // name + ".CFG"
void readConfiguration();  // "LAST" or a listed and named configuration

// After the answer N to the rerun question: the save question, the unique
// name and the configuration files of the save list.
void saveConfigurations();
void chooseUniqueName();
void promptFileName();
bool configFileExists();
void listConfigurations();

}  // namespace kirnov
