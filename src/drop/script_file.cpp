// script_file
