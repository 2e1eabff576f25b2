-- The suite's own tables in the main file: users with their rights, the
-- companies each user may see, and the wording rules of database errors.
CREATE TABLE USUARIO (
    NOME VARCHAR2(30) NOT NULL PRIMARY KEY,
    NOME_COMPLETO VARCHAR2(60),
    -- 1 when the user lacks the right; anything else grants it.
    NO_INSERT NUMBER DEFAULT 0,
    NO_UPDATE NUMBER DEFAULT 0,
    NO_DELETE NUMBER DEFAULT 0,
    CODIGO_EMPRESA_PADRAO NUMBER
);

CREATE TABLE USUARIO_EMPRESA (
    NOME VARCHAR2(30) NOT NULL REFERENCES USUARIO (NOME),
    CODIGO_EMPRESA NUMBER NOT NULL,
    PRIMARY KEY (NOME, CODIGO_EMPRESA)
);

-- A raw error text containing PADRAO becomes MENSAGEM; "%1" in MENSAGEM takes
-- the rest of the raw text's line after the pattern. Lower ORDEM wins.
CREATE TABLE REGRA_MENSAGEM_ERRO (
    ORDEM NUMBER NOT NULL PRIMARY KEY,
    PADRAO VARCHAR2(200) NOT NULL,
    MENSAGEM VARCHAR2(400) NOT NULL
);

INSERT INTO REGRA_MENSAGEM_ERRO VALUES (10, 'ORA-00001', 'Registro duplicado: já existe um registro com esta chave.');
INSERT INTO REGRA_MENSAGEM_ERRO VALUES (11, 'UNIQUE constraint failed:', 'Registro duplicado: já existe um registro com esta chave (%1).');
INSERT INTO REGRA_MENSAGEM_ERRO VALUES (12, 'PRIMARY KEY constraint failed', 'Registro duplicado: já existe um registro com esta chave.');
INSERT INTO REGRA_MENSAGEM_ERRO VALUES (13, 'duplicate key value violates unique constraint', 'Registro duplicado: já existe um registro com esta chave (%1).');
INSERT INTO REGRA_MENSAGEM_ERRO VALUES (20, 'ORA-01400', 'Campo obrigatório não preenchido.');
INSERT INTO REGRA_MENSAGEM_ERRO VALUES (21, 'NOT NULL constraint failed:', 'Campo obrigatório não preenchido (%1).');
INSERT INTO REGRA_MENSAGEM_ERRO VALUES (22, 'violates not-null constraint', 'Campo obrigatório não preenchido.');
INSERT INTO REGRA_MENSAGEM_ERRO VALUES (30, 'ORA-02292', 'O registro não pode ser excluído: há outros registros que dependem dele.');
INSERT INTO REGRA_MENSAGEM_ERRO VALUES (32, 'violates foreign key constraint', 'O registro não pode ser gravado ou excluído: ele está ligado a outros registros.');
INSERT INTO REGRA_MENSAGEM_ERRO VALUES (31, 'FOREIGN KEY constraint failed', 'O registro não pode ser gravado ou excluído: ele está ligado a outros registros.');
INSERT INTO REGRA_MENSAGEM_ERRO VALUES (40, 'ORA-00054', 'O registro está em uso por outro usuário. Tente novamente em alguns instantes.');
INSERT INTO REGRA_MENSAGEM_ERRO VALUES (42, 'could not obtain lock', 'O registro está em uso por outro usuário. Tente novamente em alguns instantes.');
INSERT INTO REGRA_MENSAGEM_ERRO VALUES (41, 'database is locked', 'O registro está em uso por outro usuário. Tente novamente em alguns instantes.');
