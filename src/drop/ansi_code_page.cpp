// ansi_code_page
